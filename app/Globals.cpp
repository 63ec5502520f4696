// The one home of each process-wide value.

#include <windows.h>

#include "app/AppFolder.h"
#include "app/Forms.h"
#include "app/LockState.h"
#include "settings/PendingGrab.h"

// Created on the first call, so code that runs during static initialisation can use it too.
TLockState& lockState() {
  static TLockState state;
  return state;
}

TPendingGrab& pendingGrab() {
  static TPendingGrab grab;
  return grab;
}

TForms& forms() {
  static TForms all;
  return all;
}

const std::string& ExePath() {
  static const std::string path = [] {
    std::string buffer(MAX_PATH, '\0');
    for (;;) {
      const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
      // A length equal to the buffer's size means the path was cut, so the buffer doubles, from
      // 260 to 520 and on, until it fits.
      if (length < buffer.size()) return buffer.substr(0, length);
      buffer.resize(buffer.size() * 2);
    }
  }();
  return path;
}

const std::string& AppFolder() {
  // The + 1 keeps the trailing backslash, so a file name can be appended directly.
  static const std::string folder = ExePath().substr(0, ExePath().find_last_of('\\') + 1);
  return folder;
}
