#pragma once
// A mode chosen from outside the settings window: by the command line or
// by a shortcut. It goes straight to the lock's choice, is saved, and is
// held at once by a lock that is on; the settings window shows it only
// when it is open, and closes as its own apply step would.

#include <windows.h>

#include <cstddef>

#include "lock/FrontWindow.h"
#include "lock/LockChoice.h"

namespace settings {

enum class Confirmation {
  // A shortcut chooses the area but confirms nothing: a choice left
  // unconfirmed in the settings window stays so.
  keep,
  // A command names the user's choice plainly: it is confirmed.
  confirm,
};

lock::Refusal chooseMode(lock::Mode mode, Confirmation confirmation);
// A monitor by its number, from 1 in the system's order.
lock::Refusal chooseMonitor(std::size_t number, Confirmation confirmation);
// The monitor that holds the pointer now.
lock::Refusal chooseMonitorUnderPointer(Confirmation confirmation);
// The top-level owner of `front` (the window in front) as the window
// lock's target, with "Remember the program" and "Lock to its monitor" as
// they are set; refused, changing nothing, for the windows a lock cannot
// take.
lock::FrontRefusal chooseWindow(HWND front, Confirmation confirmation);

// "Lock Window In Front" and "Lock Monitor Under Pointer": each chooses and
// switches the lock on; pressed while its own lock holds, it switches the
// lock off. A refusal is told from the tray icon.
void lockWindowInFront();
void lockMonitorUnderPointer();

}  // namespace settings
