#pragma once
// What the settings window keeps in the settings file: the user rectangle's
// edges, the mode chosen, and "Only while it is in front".

#include <cstdint>

#include "lock/LockState.h"

namespace settings {

struct StoredChoice {
  UserRect edges;  // as stored, before the arrows' 16-bit positions
  int32_t start = 0;
  bool onlyInFront = false;
};

// Reads the file, with the primary screen for the edges it lacks, and
// writes it back as read; throws the application's error when it cannot.
StoredChoice readStoredChoice();

// A file that never had "front" keeps it out while the option is off.
void writeStoredChoice(const UserRect& edges, int32_t start, bool onlyInFront);

}  // namespace settings
