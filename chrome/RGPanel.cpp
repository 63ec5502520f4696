#include "chrome/RGPanel.h"

namespace chrome {

namespace {
// SC_MOVE with the caption hit-test code in its low bits: the system's move
// loop then drags the window as if its title bar had been pressed.
constexpr WPARAM kMoveFromCaption = SC_MOVE + 2;
}  // namespace

TRGPanel::TRGPanel(ui::Control& parent, const ui::Bounds& bounds, const std::string& caption)
    : ui::Panel(parent, bounds, caption, "TRGPanel") {}

void TRGPanel::setFloatingPanel(TFloatingPanel value) {
  floatingPanel_ = value;
  invalidate();
}

void TRGPanel::mouseDown(ui::MouseButton button, POINT at) {
  ui::Panel::mouseDown(button, at);
  if (button != ui::MouseButton::left || floatingPanel_ == TFloatingPanel::fpNone) return;
  ui::Control* target = floatingPanel_ == TFloatingPanel::fpParent ? parent() : this;
  if (!target) return;
  ReleaseCapture();
  SendMessageW(target->handle(), WM_SYSCOMMAND, kMoveFromCaption, 0);
  invalidate();
}

}  // namespace chrome
