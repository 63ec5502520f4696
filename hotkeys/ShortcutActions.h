#pragma once
// What the four shortcuts do, once per press: the lock's switch, and the
// choice of the user rectangle, monitor 1 or monitor 2 (which leaves the
// lock on or off as it is).

#include <array>

#include "hotkeys/HeldKeys.h"
#include "hotkeys/fisHotKey.h"

class ShortcutActions {
 public:
  // The actions in the order of the dialog's rows and the settings keys.
  enum Action { lockToggle = 0, area = 1, monitor1 = 2, monitor2 = 3 };
  static constexpr std::array<const char*, 4> kNames = {"Lock / Unlock Cursor", "Lock User Defined Area",
                                                        "Lock Monitor 1 Area", "Lock Monitor 2 Area"};

  // Runs `action` for a report of `sender`'s shortcut, unless the press is
  // still held since its last report.
  void run(Action action, const TfisHotKey& sender);

 private:
  HeldKeys held_;
};
