#pragma once
// The target window's events: its own process's moves, and changes of the
// window in front, ask for a lock step at once. The system sends them only
// where it can (Wine sends few); the engine's timer stays the safety net.

#include <windows.h>

#include <cstddef>

#include "lock/PointerWatch.h"
#include "ui/Handles.h"

namespace lock {

// Window events received about the target since start-up.
struct WindowEventCounts {
  std::size_t locationChanges = 0;
  std::size_t foregroundChanges = 0;
  std::size_t focusChanges = 0;
};

class TargetEvents {
 public:
  explicit TargetEvents(PointerWatch& steps) noexcept;
  ~TargetEvents();
  TargetEvents(const TargetEvents&) = delete;
  TargetEvents& operator=(const TargetEvents&) = delete;

  // Listens to the moves of `window` (none: to no move) and to the changes
  // of the window in front within its process. With `anyForeground` every
  // process's changes of the window in front count, since another program
  // coming to the front must free the pointer or bring a listed program's
  // lock.
  void follow(HWND window, bool anyForeground);
  bool following() const noexcept { return static_cast<bool>(location_); }
  WindowEventCounts counts() const noexcept { return counts_; }

 private:
  static void CALLBACK TargetEventProc(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD, DWORD);
  void see(DWORD event, HWND window, LONG object) noexcept;

  // The event procedure has no context argument: the listener it serves.
  static TargetEvents* active_;

  PointerWatch& steps_;
  WindowEventCounts counts_;
  HWND window_ = nullptr;
  DWORD process_ = 0;
  bool anyForeground_ = false;
  ui::UniqueWinEventHook location_;
  ui::UniqueWinEventHook foreground_;
  ui::UniqueWinEventHook focus_;
};

}  // namespace lock
