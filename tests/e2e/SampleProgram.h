#pragma once
// Other programs' windows for the end-to-end tests: the sample program of
// ours, started with a title and a place, and brought to the front as a
// user brings a window forward.

#include <windows.h>

#include <string>

#include "tests/TestSupport.h"
#include "tests/e2e/TrayDriver.h"
#include "ui/WideText.h"

namespace e2e {

// Longer than Wine takes to hand the front on after a hide (about 15 ms
// seen), so a window still in front after it has kept the front.
constexpr DWORD kFrontSettleMs = 150;

// SampleProgram.exe (or a copy of it) started with a title and a place,
// from `folder` as its working folder; closed (and so ended) by the test or
// at the end.
class SampleProgram {
 public:
  SampleProgram(const std::string& exe, const char* title, RECT at, const std::string& folder) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    std::wstring command = L"\"" + ui::wide(exe) + L"\" \"" + ui::wide(title) + L"\" " + std::to_wstring(at.left) +
                           L" " + std::to_wstring(at.top) + L" " + std::to_wstring(at.right) + L" " +
                           std::to_wstring(at.bottom);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, ui::wide(folder).c_str(),
                        &startup, &info_))
      return;
    testsupport::waitUntil([&] { return (window_ = testsupport::mainWindowOf(info_.dwProcessId)) != nullptr; });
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
  void close() {
    if (!info_.hProcess || WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0) return;
    PostMessageW(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info_.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(info_.hProcess, 0);
  }
  void place(const RECT& r) const {
    SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }

 private:
  PROCESS_INFORMATION info_{};
  HWND window_ = nullptr;
};

inline std::string sampleExe() { return buildFolder() + "SampleProgram.exe"; }

inline BOOL CALLBACK notAtTheOrigin(HMONITOR, HDC, LPRECT r, LPARAM data) {
  if (r->left == 0 && r->top == 0) return TRUE;
  *reinterpret_cast<RECT*>(data) = *r;
  return FALSE;
}

inline RECT secondMonitor() {
  RECT found{};
  EnumDisplayMonitors(nullptr, nullptr, notAtTheOrigin, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Another window can take the front a moment after this one got it: when
// a window hides (the settings window after OK, the tray menu), Wine hands
// the front to a window of its choice, in another process, and that can
// land after this call. As a user who sees another window come forward
// would, the window is brought forward again until it stays there.
inline bool bringToFront(HWND window) {
  return testsupport::waitUntil(
      [&] {
        if (GetForegroundWindow() != window) SetForegroundWindow(window);
        Sleep(kFrontSettleMs);
        return GetForegroundWindow() == window;
      },
      5000);
}

}  // namespace e2e
