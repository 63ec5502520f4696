#include "core/AppFolder.h"

#include <windows.h>

#include "ui/WideText.h"

// The path is read once and kept: the executable does not move while it runs.
// A path may be longer than MAX_PATH; the system then fills the buffer to the
// brim and cuts it short, so the buffer grows until the answer fits.
const std::string& ExePath() {
  static const std::string path = [] {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
      const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
      if (length < buffer.size()) return ui::narrow(std::wstring_view(buffer.data(), length));
      buffer.resize(buffer.size() * 2);
    }
  }();
  return path;
}

const std::string& AppFolder() {
  static const std::string folder = ExePath().substr(0, ExePath().find_last_of('\\') + 1);
  return folder;
}
