#include "ui/Timer.h"

#include "ui/Errors.h"

namespace ui {

namespace {
constexpr UINT_PTR kTimerId = 1;
}

Timer::Timer(UINT interval, bool enabled) : interval_(interval), enabled_(enabled) { restart(); }

Timer::~Timer() {
  if (handle()) KillTimer(handle(), kTimerId);
}

void Timer::setInterval(UINT interval) {
  if (interval == interval_) return;
  interval_ = interval;
  restart();
}

void Timer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  restart();
}

// Re-arming starts a full interval from now, as switching a timer on should.
// The window is made when the timer first runs: under Wine each window costs
// milliseconds, and several timers wait switched off from start-up to exit.
void Timer::restart() {
  if (handle()) KillTimer(handle(), kTimerId);
  if (!enabled_ || interval_ == 0) return;
  if (!handle()) createOwnWindow("TTimerWindow", 0, 0, {0, 0, 0, 0}, {}, HWND_MESSAGE);
  if (!SetTimer(handle(), kTimerId, interval_, nullptr)) throwLastError("Not enough timers available");
}

LRESULT Timer::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kTimerId) {
    if (enabled_ && onTimer) onTimer();
    return 0;
  }
  return Control::handleMessage(message, wParam, lParam);
}

}  // namespace ui
