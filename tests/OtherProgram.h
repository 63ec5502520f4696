#pragma once
// Wine's Notepad: a window of another program to bring to the front, switch
// to and back from. Ended when the test is done with it.

#include <windows.h>

#include "tests/TestSupport.h"

namespace testsupport {

class OtherProgram {
 public:
  OtherProgram() {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    char command[] = "notepad.exe";
    if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_)) return;
    WaitForInputIdle(info_.hProcess, 10000);
    pumpUntil([&] { return (window_ = find(info_.dwProcessId)) != nullptr; }, 10000);
  }
  ~OtherProgram() {
    if (!info_.hProcess) return;
    TerminateProcess(info_.hProcess, 0);
    WaitForSingleObject(info_.hProcess, 5000);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  // Its main window: visible and owned by no other.
  HWND window() const { return window_; }
  DWORD processId() const { return info_.dwProcessId; }
  void place(const RECT& r) const {
    if (window_)
      SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }

 private:
  struct Search {
    DWORD process;
    HWND found = nullptr;
  };
  static BOOL CALLBACK matchWindow(HWND w, LPARAM data) {
    auto* s = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    if (owner != s->process || !IsWindowVisible(w) || GetWindow(w, GW_OWNER)) return TRUE;
    s->found = w;
    return FALSE;
  }
  static HWND find(DWORD process) {
    Search search{process};
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  PROCESS_INFORMATION info_{};
  HWND window_ = nullptr;
};

}  // namespace testsupport
