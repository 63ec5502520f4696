#pragma once
// The window lock's wait for a remembered program: while no window of it
// shows, the pointer is free and the lock looks for one at every step. A
// new top-level window that the system reports is watched on its own, once
// a frame, until it shows as one of the program's: then the lock steps at
// once, so the window is held within a frame of showing rather than at the
// next tick. The timer stays the safety net.

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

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

  // Starts or ends the wait for `program`; true when this changed it.
  // Without `hearWindows` only the lock's timer looks.
  bool wait(bool waiting, bool hearWindows = true, const std::string& program = {});
  bool waiting() const noexcept { return waiting_; }
  std::size_t windowEvents() const noexcept { return windowEvents_; }
  // The program's window a look found since the last time this was asked,
  // so the step need not search every window again.
  HWND takeFound() noexcept { return std::exchange(found_, nullptr); }

 private:
  // A new window, and whether it shows the program, as last asked of the
  // process that showed in it (0 before the first answer). A frame host's
  // window shows its app's process once the app's content has arrived.
  struct NewWindow {
    HWND window;
    DWORD process = 0;
    bool runsProgram = false;
  };

  static void CALLBACK WindowEventProc(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD);
  void see(DWORD event, HWND created, LONG object, LONG child) noexcept;
  void look();
  bool shows(NewWindow& candidate) const;

  // The event procedure has no context argument: the wait it serves.
  static ProgramWatch* active_;

  PointerWatch& steps_;
  bool waiting_ = false;
  std::string program_;
  std::size_t windowEvents_ = 0;
  int looksLeft_ = 0;
  std::vector<NewWindow> newWindows_;
  HWND found_ = nullptr;
  ui::Timer looks_;
  ui::UniqueWinEventHook shown_;
  ui::UniqueWinEventHook named_;
};

}  // namespace lock
