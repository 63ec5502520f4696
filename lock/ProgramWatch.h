#pragma once
// The window lock's wait for a remembered program: while no window of it
// shows, the pointer is free and the lock looks for one at every step. A
// new top-level window of any program asks for a look at once, where the
// system reports it, so the program's window is held within a frame of
// showing rather than at the next tick; the timer stays the safety net.

#include <windows.h>

#include "lock/PointerWatch.h"
#include "ui/Handles.h"
#include "ui/Timer.h"

namespace lock {

class ProgramWatch {
 public:
  explicit ProgramWatch(PointerWatch& steps);
  ~ProgramWatch();
  ProgramWatch(const ProgramWatch&) = delete;
  ProgramWatch& operator=(const ProgramWatch&) = delete;

  // Starts or ends the wait; true when this changed it. Without
  // `hearWindows` only the lock's timer looks.
  bool wait(bool waiting, bool hearWindows = true);
  bool waiting() const noexcept { return waiting_; }
  std::size_t windowEvents() const noexcept { return windowEvents_; }

 private:
  static void CALLBACK WindowEventProc(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                                       DWORD);
  void see(DWORD event, HWND window, LONG object, LONG child) noexcept;
  void look();

  // The event procedure has no context argument: the wait it serves.
  static ProgramWatch* active_;

  PointerWatch& steps_;
  bool waiting_ = false;
  std::size_t windowEvents_ = 0;
  int looksLeft_ = 0;
  ui::Timer looks_;
  ui::UniqueWinEventHook shown_;
  ui::UniqueWinEventHook named_;
};

}  // namespace lock
