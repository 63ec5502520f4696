#include "lock/ProcessPath.h"

// psapi.h needs windows.h first.
#include <psapi.h>

#include <iterator>

#include "ui/Handles.h"
#include "ui/WideText.h"

// The module list of a 64-bit process is out of a 32-bit program's reach,
// and elevated processes refuse the memory-read right; the image name needs
// neither, so it is asked first and the module name is only the fallback.
std::string ProcessExePath(DWORD processId) {
  if (ui::UniqueHandle limited{OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId)}) {
    wchar_t path[MAX_PATH]{};
    DWORD length = MAX_PATH;
    if (QueryFullProcessImageNameW(limited.get(), 0, path, &length) && length)
      return ui::narrow(std::wstring_view(path, length));
  }
  ui::UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
  if (!process) return {};
  wchar_t path[MAX_PATH]{};
  const DWORD length = GetModuleFileNameExW(process.get(), nullptr, path, MAX_PATH);
  return length ? ui::narrow(path) : std::string();
}

namespace {

// One character more than the frame's class name tells a longer name from
// it, without reading a whole class name (up to 256 characters).
constexpr int kClassNameRead = static_cast<int>(std::size(kFrameHostClass)) + 1;

// Class names are compared without regard to case, as the system matches
// them.
bool isFrameHost(HWND window) {
  wchar_t className[kClassNameRead]{};
  const int length = GetClassNameW(window, className, kClassNameRead);
  return length > 0 && CompareStringOrdinal(className, length, kFrameHostClass, -1, TRUE) == CSTR_EQUAL;
}

DWORD processOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

}  // namespace

// Only the frame's own children are looked at: the app puts its content
// directly into the frame. Content of the frame's own process shows no other
// program, so the frame then answers for itself.
DWORD hostedAppProcess(HWND window) {
  if (!window || !isFrameHost(window)) return 0;
  const DWORD frameProcess = processOf(window);
  for (HWND content = FindWindowExW(window, nullptr, kHostedContentClass, nullptr); content;
       content = FindWindowExW(window, content, kHostedContentClass, nullptr)) {
    const DWORD process = processOf(content);
    if (process && process != frameProcess) return process;
  }
  return 0;
}

DWORD programProcessOf(HWND window) {
  if (const DWORD hosted = hostedAppProcess(window)) return hosted;
  return window ? processOf(window) : 0;
}

std::string WindowExePath(HWND window) {
  if (!IsWindow(window)) return {};
  const DWORD process = programProcessOf(window);
  return process ? ProcessExePath(process) : std::string();
}
