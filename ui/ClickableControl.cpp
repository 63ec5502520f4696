#include "ui/ClickableControl.h"

#include <windowsx.h>

#include "ui/Form.h"

namespace ui {

void ClickableControl::setCancel(bool cancel) {
  if (Form* owner = form(); owner && cancel) owner->addCancelControl(*this);
}

Form* ClickableControl::form() const noexcept {
  return dynamic_cast<Form*>(Control::fromHandle(GetAncestor(handle(), GA_ROOT)));
}

// The result goes first so that a handler that fails still ends a modal
// form: the error is shown and the window closes anyway.
void ClickableControl::click() {
  if (modalResult_ != ModalResult::none)
    if (Form* owner = form()) owner->setModalResult(modalResult_);
  if (onClick) onClick();
}

// The capture keeps the release coming here wherever the pointer went, so a
// press dragged off the control and released elsewhere clicks nothing.
std::optional<LRESULT> ClickableControl::trackPress(UINT message, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      pressed_ = true;
      SetCapture(handle());
      pressChanged();
      return 0;
    case WM_LBUTTONUP: {
      const bool wasPressed = pressed_;
      pressed_ = false;
      if (GetCapture() == handle()) ReleaseCapture();
      RECT client{};
      GetClientRect(handle(), &client);
      const bool inside = PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
      pressChanged();
      if (wasPressed && inside) click();
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (pressed_) {
        pressed_ = false;
        pressChanged();
      }
      return 0;
    default:
      return std::nullopt;
  }
}

}  // namespace ui
