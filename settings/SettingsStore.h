#pragma once
// What the settings window keeps in the settings file: the user rectangle's
// edges, the mode chosen, "Only while it is in front", the remembered program
// and "Lock to its monitor".

#include <cstdint>
#include <string>

#include "lock/LockState.h"

namespace settings {

struct StoredChoice {
  UserRect edges;  // as stored, before the arrows' 16-bit positions
  int32_t start = 0;
  bool onlyInFront = false;
  std::string program;  // empty: none remembered
  bool lockToMonitor = false;
};

// Reads the file, with the primary screen for the edges it lacks, and
// writes it back as read; throws the application's error when it cannot.
StoredChoice readStoredChoice();

// A file that never had the options keeps them out while they are off, so
// it stays as it was byte for byte.
void writeStoredChoice(const StoredChoice& choice);

}  // namespace settings
