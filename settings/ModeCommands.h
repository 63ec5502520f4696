#pragma once
// A mode chosen from outside the settings window: by the command line or
// by a shortcut. It goes straight to the lock's choice, is saved, and is
// held at once by a lock that is on; the settings window shows it only
// when it is open, and closes as its own apply step would.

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

}  // namespace settings
