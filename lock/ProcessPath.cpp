#include "lock/ProcessPath.h"

// psapi.h needs windows.h first.
#include <psapi.h>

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

std::string WindowExePath(HWND window) {
  if (!IsWindow(window)) return {};
  DWORD processId = static_cast<DWORD>(-1);
  GetWindowThreadProcessId(window, &processId);
  return ProcessExePath(processId);
}
