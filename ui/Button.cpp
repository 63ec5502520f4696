#include "ui/Button.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/Bitmap.h"
#include "ui/Colors.h"
#include "ui/Panel.h"

namespace ui {

namespace {

bool isClick(UINT message, WPARAM wParam) { return message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED; }

}  // namespace

// One brush per control, made again only when the parent's colour changed:
// the system asks at every paint.
LRESULT ParentBackground::answer(const Control& control, HDC dc) {
  const COLORREF colour = control.parent() ? control.parent()->color() : control.color();
  if (!brush_ || colour != brushColor_) {
    brush_.reset(CreateSolidBrush(colour));
    brushColor_ = colour;
  }
  SetBkColor(dc, colour);
  SetTextColor(dc, kBlack);
  return reinterpret_cast<LRESULT>(brush_.get());
}

PushButton::PushButton(Control& parent, const Bounds& bounds, const std::string& caption) : ClickableControl(&parent) {
  createSystemWindow("Button", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, bounds, caption);
}

// A push button asks for its background with WM_CTLCOLORBTN: answering with
// the parent's colour keeps its corners from showing a grey frame.
std::optional<LRESULT> PushButton::reflected(UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_CTLCOLORBTN) return background_.answer(*this, reinterpret_cast<HDC>(wParam));
  if (!isClick(message, wParam)) return std::nullopt;
  click();
  return 0;
}

CheckBox::CheckBox(Control& parent, const Bounds& bounds, const std::string& caption) : Control(&parent) {
  createSystemWindow("Button", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, bounds, caption);
}

bool CheckBox::checked() const noexcept { return SendMessageW(handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::setChecked(bool checked) noexcept {
  SendMessageW(handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The box toggles itself before it reports BN_CLICKED, so the handler sees
// the new state. Check boxes ask for their background with
// WM_CTLCOLORSTATIC (some themes with WM_CTLCOLORBTN); without an answer they
// paint the system's dialog grey on a white form.
std::optional<LRESULT> CheckBox::reflected(UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN)
    return background_.answer(*this, reinterpret_cast<HDC>(wParam));
  if (!isClick(message, wParam)) return std::nullopt;
  if (onClick) onClick();
  return 0;
}

Image::Image(Control& parent, int left, int top, const char* resourceName)
    : Control(&parent), resourceName_(resourceName) {
  const SIZE size = resourceBitmapSize(resourceName);
  createOwnWindow("TImage", WS_CHILD | WS_VISIBLE, 0, {left, top, size.cx, size.cy}, {});
}

HBITMAP Image::picture() {
  if (!picture_) picture_ = loadResourceBitmap(resourceName_.c_str(), dpi());
  return picture_.get();
}

// Anything the picture does not cover (bounds set larger by code) shows the
// parent's colour rather than an uninitialised canvas.
void Image::paint(HDC dc, const RECT& client) {
  fillRect(dc, client, parent() ? parent()->color() : color());
  if (!picture()) return;
  const SIZE size = bitmapSize(picture_.get());
  UniqueDC source(CreateCompatibleDC(dc));
  SelectedObject select(source.get(), picture_.get());
  BitBlt(dc, 0, 0, std::min<LONG>(size.cx, client.right), std::min<LONG>(size.cy, client.bottom), source.get(), 0, 0,
         SRCCOPY);
}

}  // namespace ui
