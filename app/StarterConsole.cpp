#include "app/StarterConsole.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "ui/Handles.h"
#include "ui/WideText.h"

namespace starter {

namespace {

bool usable(HANDLE handle) {
  return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A console takes UTF-16 as it is; a file or a pipe gets UTF-8.
bool writeTo(HANDLE handle, std::string_view text) {
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    const std::wstring wide = ui::wide(text);
    DWORD written = 0;
    return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
  }
  DWORD written = 0;
  return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
}

// The console of the command that started us, taken once for the whole run.
HANDLE starterConsole() {
  static const ui::UniqueHandle console = [] {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return ui::UniqueHandle();
    return ui::UniqueHandle(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
  }();
  return console.get();
}

}  // namespace

bool print(std::string_view text, Stream stream) {
  const HANDLE redirected = GetStdHandle(stream == Stream::error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  if (usable(redirected)) return writeTo(redirected, text);
  const HANDLE console = starterConsole();
  return console && writeTo(console, text);
}

std::vector<std::string> arguments() {
  int count = 0;
  const ui::UniqueLocal<LPWSTR> list(CommandLineToArgvW(GetCommandLineW(), &count));
  std::vector<std::string> result;
  if (!list) return result;
  for (int i = 1; i < count; ++i) result.push_back(ui::narrow(list.get()[i]));
  return result;
}

}  // namespace starter
