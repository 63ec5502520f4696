#pragma once
// Wine's Notepad: a window of another program to bring to the front, switch
// to and back from, or a program that holds a file. Ended when the test is
// done with it.

#include <windows.h>

#include <string>

#include "tests/TestSupport.h"
#include "ui/WideText.h"

namespace testsupport {

class OtherProgram {
 public:
  OtherProgram() {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    wchar_t command[] = L"notepad.exe";
    if (!CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_)) {
      startError_ = GetLastError();
      return;
    }
    WaitForInputIdle(info_.hProcess, 10000);
    pumpUntil([&] { return (window_ = mainWindowOf(info_.dwProcessId)) != nullptr; }, 10000);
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
  // Why there is no window, for a test's message: the system's error at the
  // start, the process's exit code, or that it runs without one.
  std::string whyNoWindow() const {
    if (!info_.hProcess) return "Notepad did not start: error " + std::to_string(startError_);
    DWORD exitCode = 0;
    if (GetExitCodeProcess(info_.hProcess, &exitCode) && exitCode != STILL_ACTIVE)
      return "Notepad ended at its start with exit code " + std::to_string(exitCode);
    return "Notepad runs but showed no main window";
  }
  DWORD processId() const { return info_.dwProcessId; }
  HANDLE process() const { return info_.hProcess; }
  void place(const RECT& r) const {
    if (window_)
      SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }

 private:
  PROCESS_INFORMATION info_{};
  DWORD startError_ = 0;
  HWND window_ = nullptr;
};

// A file that another program has open without sharing it, the way a sync
// tool or a virus scanner holds one for a moment: nobody else can read,
// replace or delete it until that program lets go. (Wine ignores access
// lists, so a sharing lock is what keeps a file from being read there.)
class HeldFile {
 public:
  HeldFile(const OtherProgram& holder, const std::string& path) : holder_(holder.process()) {
    const HANDLE file =
        CreateFileW(ui::wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    // Moved into the other program: this process keeps no handle of its own.
    HANDLE moved = nullptr;
    if (DuplicateHandle(GetCurrentProcess(), file, holder_, &moved, 0, FALSE,
                        DUPLICATE_SAME_ACCESS | DUPLICATE_CLOSE_SOURCE))
      remote_ = moved;
  }
  ~HeldFile() { release(); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  bool held() const { return remote_ != nullptr; }
  // The other program lets go of the file.
  void release() {
    if (!remote_) return;
    // Taken back from the other program and closed here.
    HANDLE back = nullptr;
    if (DuplicateHandle(holder_, remote_, GetCurrentProcess(), &back, 0, FALSE,
                        DUPLICATE_SAME_ACCESS | DUPLICATE_CLOSE_SOURCE))
      CloseHandle(back);
    remote_ = nullptr;
  }

 private:
  HANDLE holder_ = nullptr;
  HANDLE remote_ = nullptr;
};

}  // namespace testsupport
