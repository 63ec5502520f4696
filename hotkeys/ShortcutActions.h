#pragma once
// What the six shortcuts do, once per press: the lock's switch; the choice
// of the user rectangle, monitor 1 or monitor 2 (which leaves the lock on or
// off as it is); and the window in front or the monitor under the pointer,
// chosen and locked at once (a second press unlocks).

#include <array>

#include "hotkeys/HeldKeys.h"
#include "hotkeys/fisHotKey.h"

class ShortcutActions {
 public:
  // The actions in the order of the dialog's rows and the settings keys.
  enum Action {
    lockToggle = 0,
    area = 1,
    monitor1 = 2,
    monitor2 = 3,
    lockWindowInFront = 4,
    lockMonitorUnderPointer = 5
  };
  static constexpr std::array<const char*, shortcut::kActionCount> kNames = {
      "Lock / Unlock Cursor", "Lock User Defined Area", "Lock Monitor 1 Area",
      "Lock Monitor 2 Area",  "Lock Window In Front",   "Lock Monitor Under Pointer"};

  // Runs `action` for a report of `sender`'s shortcut, unless the press is
  // still held since its last report.
  void run(Action action, const TfisHotKey& sender);

 private:
  HeldKeys held_;
};
