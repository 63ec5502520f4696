#include "ui/Edit.h"

#include <commctrl.h>

namespace ui {

Edit::Edit(Control& parent, const Bounds& bounds, const std::string& text, const EditOptions& options)
    : Control(&parent) {
  setColor(options.color);
  brush_.reset(CreateSolidBrush(options.color));
  DWORD style = WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
  if (options.readOnly) style |= ES_READONLY;
  if (options.flat) style |= WS_BORDER;
  createSystemWindow("Edit", style, options.flat ? 0 : WS_EX_CLIENTEDGE, bounds, text);
}

void Edit::setHint(const std::string& hint) { hint_.setText(handle(), hint); }

// The filter sees ASCII as it is and anything beyond as one byte no ASCII
// rule accepts, so a digit filter cannot let "\u0130" in as "0".
LRESULT Edit::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const char key = wParam < 0x80 ? static_cast<char>(wParam) : '\x80';
  if (message == WM_CHAR && onKeyPress && !onKeyPress(key)) return 0;
  return Control::handleMessage(message, wParam, lParam);
}

std::optional<LRESULT> Edit::reflected(UINT message, WPARAM wParam, LPARAM) {
  return answerEditColour(message, wParam, color(), brush_.get());
}

// Read-only edits ask with WM_CTLCOLORSTATIC, writable ones with
// WM_CTLCOLOREDIT; both get the control's own colour.
std::optional<LRESULT> answerEditColour(UINT message, WPARAM wParam, COLORREF colour, HBRUSH brush) {
  if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return std::nullopt;
  auto dc = reinterpret_cast<HDC>(wParam);
  SetBkColor(dc, colour);
  SetTextColor(dc, kBlack);
  return reinterpret_cast<LRESULT>(brush);
}

}  // namespace ui
