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

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// A console takes UTF-16 as it is; a file or a pipe gets UTF-8.
bool writeTo(HANDLE handle, std::string_view text) {
  if (isConsole(handle)) {
    const std::wstring wide = ui::wide(text);
    DWORD written = 0;
    return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
  }
  DWORD written = 0;
  return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
}

// The console of the command that started us, held only while text is
// written: the system ends every process still attached to a console when
// its window is closed, and Zentaro runs on long after that command (a
// refused first start keeps its tray icon), so it would go without saving
// and leave its icon behind. A later print attaches again.
class StarterConsoleVisit {
 public:
  // A console this process was given at its start is written to, and left,
  // just the same.
  StarterConsoleVisit() : attached_(AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED) {}
  ~StarterConsoleVisit() {
    if (attached_) leave();
  }
  StarterConsoleVisit(const StarterConsoleVisit&) = delete;
  StarterConsoleVisit& operator=(const StarterConsoleVisit&) = delete;

  bool attached() const noexcept { return attached_; }

 private:
  // The standard handles that lead into the console are closed with it, and
  // their values may come back as other handles: they are forgotten first,
  // so a later print never writes to a stranger.
  static void leave() noexcept {
    for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE})
      if (isConsole(GetStdHandle(which))) SetStdHandle(which, nullptr);
    FreeConsole();
  }

  bool attached_;
};

bool printToStarterConsole(std::string_view text) {
  const StarterConsoleVisit visit;
  if (!visit.attached()) return false;
  const ui::UniqueHandle console(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  return console && writeTo(console.get(), text);
}

}  // namespace

// A standard handle into a console is no redirection: the console is
// written to only while attached to it.
bool print(std::string_view text, Stream stream) {
  const HANDLE redirected = GetStdHandle(stream == Stream::error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  if (usable(redirected) && !isConsole(redirected)) return writeTo(redirected, text);
  return printToStarterConsole(text);
}

// A terminal that hosts the console draws it in a window of its own, which
// owns the console's hidden one.
bool starterConsoleInFront() {
  const StarterConsoleVisit visit;
  if (!visit.attached()) return false;
  const HWND console = GetConsoleWindow();
  const HWND front = GetForegroundWindow();
  if (!console || !front) return false;
  const HWND frontRoot = GetAncestor(front, GA_ROOTOWNER);
  return front == console || frontRoot == GetAncestor(console, GA_ROOTOWNER) || frontRoot == GetWindow(console, GW_OWNER);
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
