#pragma once
// A step run from a timer inside a modal loop once `ready` holds: timers
// reach this thread inside every modal loop (a window's showModal, the
// picker's, the file dialog's, a message box's), so a test can look at the
// modal window and close it from within.

#include <windows.h>

#include <functional>
#include <utility>

namespace testsupport {

namespace modalstep {
inline std::function<bool()> ready;
inline std::function<void()> step;
inline void CALLBACK run(HWND, UINT, UINT_PTR id, DWORD) {
  if (!ready || !ready()) return;
  KillTimer(nullptr, id);
  ready = nullptr;
  if (auto next = std::exchange(step, nullptr)) next();
}
}  // namespace modalstep

inline void whenReady(std::function<bool()> ready, std::function<void()> step) {
  constexpr UINT kLookMs = 50;
  modalstep::ready = std::move(ready);
  modalstep::step = std::move(step);
  SetTimer(nullptr, 0, kLookMs, modalstep::run);
}

}  // namespace testsupport
