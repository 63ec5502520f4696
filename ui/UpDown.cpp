/*
 * Wraps the system's up-down control and lets it do the work: it writes its position into the
 * buddy and reads it back from there. The messages it sends its parent arrive in reflected(),
 * which remembers the direction from the first and calls onClick at the second.
 */
#include "ui/UpDown.h"

#include <commctrl.h>

#include "ui/Edit.h"

namespace ui {

namespace {
constexpr int kArrowWidth = 16;
}

UpDown::UpDown(Control& parent, Edit& buddy, int16_t minimum, int16_t maximum, int16_t initial) : Control(&parent) {
  const Bounds b = buddy.designedBounds().value_or(buddy.bounds());
  createSystemWindow("msctls_updown32", WS_VISIBLE | UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ARROWKEYS, 0,
                     {b.left + b.width, b.top, kArrowWidth, b.height});
  // The order counts: the buddy comes first so that the initial position is written into it, and
  // the range before the position, which the control limits to that range.
  SendMessageW(handle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy.handle()), 0);
  SendMessageW(handle(), UDM_SETRANGE32, minimum, maximum);
  setPosition(initial);
}

// The narrowing loses nothing, as both ends of the range are 16-bit.
int16_t UpDown::position() const { return static_cast<int16_t>(SendMessageW(handle(), UDM_GETPOS32, 0, 0)); }

void UpDown::setPosition(int16_t position) { SendMessageW(handle(), UDM_SETPOS32, 0, position); }

// The control announces a step with UDN_DELTAPOS (which tells the
// direction) and reports it done, position changed, with WM_VSCROLL.
std::optional<LRESULT> UpDown::reflected(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == UDN_DELTAPOS) {
    lastDirection_ = reinterpret_cast<NMUPDOWN*>(lParam)->iDelta > 0 ? UpDownDirection::up : UpDownDirection::down;
    // Zero lets the step go ahead; any other answer would cancel it.
    return 0;
  }
  if (message != WM_VSCROLL || LOWORD(wParam) != SB_THUMBPOSITION) return std::nullopt;
  if (onClick) onClick(lastDirection_);
  return 0;
}

}  // namespace ui
