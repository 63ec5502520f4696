#pragma once
// SampleProgram.exe (or a copy of it) run for a test, in process or end to
// end: started with a title, a place and a style, its window found, closed
// (and so ended) by the test or at the end.

#include <windows.h>

#include <string>

#include "tests/TestSupport.h"
#include "ui/WideText.h"

namespace testsupport {

// How the sample's window differs from its plain framed-less one.
struct SampleStyle {
  bool tool = false;                     // a tool window (WS_EX_TOOLWINDOW)
  const wchar_t* windowClass = nullptr;  // its class, else the sample's own
  HWND into = nullptr;                   // another program's window it shows inside, filling it
};

// A named callback: a lambda has no stdcall conversion in the 32-bit build.
inline BOOL CALLBACK matchChildOf(HWND w, LPARAM data) {
  auto* search = reinterpret_cast<MainWindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(w, &owner);
  if (owner != search->process || !IsWindowVisible(w)) return TRUE;
  search->found = w;
  return FALSE;
}

// The visible window of `process` inside `parent`; null while it has none.
inline HWND childWindowOf(HWND parent, DWORD process) {
  MainWindowSearch search{process};
  EnumChildWindows(parent, matchChildOf, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class SampleProgram {
 public:
  // An empty `folder` starts it in the test's own working folder.
  SampleProgram(const std::string& exe, const char* title, RECT at, const std::string& folder = {},
                SampleStyle style = {}) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    std::wstring command = L"\"" + ui::wide(exe) + L"\" \"" + ui::wide(title) + L"\" " + std::to_wstring(at.left) +
                           L" " + std::to_wstring(at.top) + L" " + std::to_wstring(at.right) + L" " +
                           std::to_wstring(at.bottom) + options(style);
    const std::wstring workingFolder = ui::wide(folder);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : workingFolder.c_str(), &startup, &info_)) {
      startError_ = GetLastError();
      return;
    }
    waitUntil([&] {
      window_ = style.into ? childWindowOf(style.into, info_.dwProcessId) : mainWindowOf(info_.dwProcessId);
      return window_ != nullptr || WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0;
    });
  }
  ~SampleProgram() {
    close();
    if (info_.hProcess) {
      CloseHandle(info_.hThread);
      CloseHandle(info_.hProcess);
    }
  }
  SampleProgram(const SampleProgram&) = delete;
  SampleProgram& operator=(const SampleProgram&) = delete;

  HWND window() const { return window_; }
  // Why there is no window, for a test's message: the system's error at the
  // start, the sample's exit code, or that it runs without one yet.
  std::string whyNoWindow() const {
    if (!info_.hProcess) return "the sample did not start: error " + std::to_string(startError_);
    if (exitCode() != STILL_ACTIVE) return "the sample ended at its start with exit code " + std::to_string(exitCode());
    return "the sample runs but showed no window";
  }
  DWORD processId() const { return info_.dwProcessId; }
  // The sample's exit code once it ended by itself (2 for arguments it could
  // not read, 3 when its window could not be put where it was asked).
  DWORD exitCode() const {
    DWORD code = STILL_ACTIVE;
    if (info_.hProcess) GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }
  void close() {
    if (!info_.hProcess || WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0) return;
    PostMessageW(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info_.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(info_.hProcess, 0);
  }
  void place(const RECT& r) const {
    SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }

 private:
  static std::wstring options(const SampleStyle& style) {
    std::wstring text;
    if (style.tool) text += L" tool";
    if (style.windowClass) text += L" \"class=" + std::wstring(style.windowClass) + L"\"";
    if (style.into) text += L" into=" + std::to_wstring(reinterpret_cast<UINT_PTR>(style.into));
    return text;
  }

  PROCESS_INFORMATION info_{};
  DWORD startError_ = 0;
  HWND window_ = nullptr;
};

}  // namespace testsupport
