#include "core/AppFolder.h"

#include <windows.h>

// The path is read once and kept: the executable does not move while it runs.
const std::string& ExePath() {
  static const std::string path = [] {
    std::string buffer(MAX_PATH, '\0');
    for (;;) {
      const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
      if (length < buffer.size()) return buffer.substr(0, length);
      buffer.resize(buffer.size() * 2);
    }
  }();
  return path;
}

const std::string& AppFolder() {
  static const std::string folder = ExePath().substr(0, ExePath().find_last_of('\\') + 1);
  return folder;
}
