#include "lock/PointerWatch.h"

namespace lock {

PointerWatch* PointerWatch::active_ = nullptr;

PointerWatch::PointerWatch(LockState& state, HWND stepWindow) noexcept : state_(state), stepWindow_(stepWindow) {}

// The hook goes (a member, after this body) only once nothing points here.
PointerWatch::~PointerWatch() {
  if (active_ == this) active_ = nullptr;
}

bool PointerWatch::install(const HookInstaller& installer) {
  active_ = this;
  hook_.reset(installer ? installer(MouseHookProc)
                        : SetWindowsHookExW(WH_MOUSE_LL, MouseHookProc, GetModuleHandleW(nullptr), 0));
  return installed();
}

void PointerWatch::watch(const RECT& area, bool armed) noexcept {
  area_ = area;
  armed_ = armed;
  waitingForFront_ = waitingForReturn_ = false;
}

void PointerWatch::waitForReturn(const RECT& area) noexcept {
  area_ = area;
  armed_ = waitingForFront_ = false;
  waitingForReturn_ = true;
}

void PointerWatch::requestStep() noexcept {
  if (posted_ || !stepWindow_) return;
  posted_ = true;
  PostMessageW(stepWindow_, kStepNow, 0, 0);
}

// It runs for every mouse event of the desktop, so it allocates nothing and
// calls nothing but the next hook and one post, and it never swallows an
// event. A click released while the pointer waits for the target to come
// back to the front may be the click that brings it, so it asks for the step
// too. A pointer left free outside the area (the free key let go there) asks
// for it at its first move back inside. The system ignores the hook handle
// argument of CallNextHookEx.
LRESULT CALLBACK PointerWatch::MouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallNextHookEx(nullptr, code, wParam, lParam);
  if (active_) active_->see(code, wParam, lParam);
  return result;
}

void PointerWatch::see(int code, WPARAM wParam, LPARAM lParam) noexcept {
  if (wParam == WM_LBUTTONDOWN) state_.LeftButtonDown = true;
  if (wParam == WM_LBUTTONUP) {
    state_.LeftButtonDown = false;
    if (waitingForFront_) {
      clickReleased_ = true;
      requestStep();
    }
  }
  if (code == HC_ACTION && (armed_ || waitingForReturn_) && !posted_) {
    const POINT at = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam)->pt;
    const bool inside = at.x >= area_.left && at.x < area_.right && at.y >= area_.top && at.y < area_.bottom;
    if (inside == waitingForReturn_) requestStep();
  }
}

}  // namespace lock
