#pragma once
// The lock engine's eyes between its steps: a low-level mouse hook that sees
// every mouse event of the desktop, keeps the left button's state, and asks
// for a lock step the moment the pointer leaves the area it was confined to
// (someone cleared or changed the clip: a game, the secure desktop), or the
// moment a pointer left free outside it comes back in.

#include <windows.h>

#include <functional>
#include <utility>

#include "lock/LockState.h"
#include "ui/Handles.h"

namespace lock {

// Posted to the engine's window: run a lock step now rather than at the
// next tick.
inline constexpr UINT kStepNow = WM_APP + 0x40;

class PointerWatch {
 public:
  // Installs the hook; a stand-in lets tests play a system that refuses it.
  using HookInstaller = std::function<HHOOK(HOOKPROC procedure)>;

  PointerWatch(LockState& state, HWND stepWindow) noexcept;
  ~PointerWatch();
  PointerWatch(const PointerWatch&) = delete;
  PointerWatch& operator=(const PointerWatch&) = delete;

  // False when the system refused the hook; GetLastError says why.
  bool install(const HookInstaller& installer);
  bool installed() const noexcept { return static_cast<bool>(hook_); }

  // The pointer should stay inside `area`; a pointer seen outside asks for a
  // step when `armed`.
  void watch(const RECT& area, bool armed) noexcept;
  // The pointer is free: nothing to watch.
  void stop() noexcept { armed_ = waitingForFront_ = waitingForReturn_ = false; }
  // The pointer is free until it comes back inside `area`: its first move
  // there asks for a step.
  void waitForReturn(const RECT& area) noexcept;
  // Free until the target is in front again: a released click asks for a step.
  void waitForFront(bool waiting) noexcept { waitingForFront_ = waiting; }

  // One step on its way is enough.
  void requestStep() noexcept;
  void stepArrived() noexcept { posted_ = false; }
  // Whether a click was released while the pointer waited for the front,
  // since the last time this was asked.
  bool takeClickRelease() noexcept { return std::exchange(clickReleased_, false); }
  bool waitingForFront() const noexcept { return waitingForFront_; }

 private:
  static LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam);
  void see(int code, WPARAM wParam, LPARAM lParam) noexcept;

  // The hook procedure has no context argument: the watch it serves.
  static PointerWatch* active_;

  LockState& state_;
  HWND stepWindow_;
  bool armed_ = false;
  bool waitingForFront_ = false;
  bool waitingForReturn_ = false;
  bool posted_ = false;
  bool clickReleased_ = false;
  RECT area_{};
  ui::UniqueHook hook_;
};

}  // namespace lock
