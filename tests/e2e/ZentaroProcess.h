#pragma once
// The real Zentaro.exe, copied into a fresh folder of its own and started
// there, watched from outside as a user's tools would see it.

#include <windows.h>

#include <string>

#include "tests/TestSupport.h"
#include "ui/Handles.h"

namespace e2e {

// A fresh, empty folder under the temporary folder, removed with its files.
// `name` (UTF-8) starts the folder's name, so a test can put the program in
// a folder the ANSI code page cannot spell.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name = "zentaro-e2e");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const noexcept { return path_; }  // with trailing backslash
  std::string file(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

class ZentaroProcess {
 public:
  // Whether the built Zentaro.exe is first copied into the folder, or a copy
  // already there (perhaps running) is started again.
  enum class Launch { copyExe, existingExe };

  // Where the process could print: nowhere it was given, the handle
  // `output` as a command prompt's redirection would give it, or no console
  // at all, as from Explorer.
  enum class Output { none, handle, noConsole };

  // Starts Zentaro.exe in `folder` with `arguments` on its command line.
  explicit ZentaroProcess(const std::string& folder, Launch launch = Launch::copyExe,
                          const std::string& arguments = "", Output output = Output::none,
                          HANDLE outputHandle = nullptr);
  // A Zentaro.exe already in place, named by a path spelt as a user might
  // type it: another case, a short name, another drive letter.
  struct Spelt {
    std::string exePath;
  };
  explicit ZentaroProcess(const Spelt& exe, const std::string& arguments = "", Output output = Output::none,
                          HANDLE outputHandle = nullptr);
  // Ends the process if a test left it running.
  ~ZentaroProcess();
  ZentaroProcess(const ZentaroProcess&) = delete;
  ZentaroProcess& operator=(const ZentaroProcess&) = delete;

  DWORD id() const noexcept { return id_; }
  bool running() const;
  // Ends the process at once, as a crash or the task manager would.
  void kill(UINT exitCode);
  bool waitForExit(int timeoutMs);
  DWORD exitCode() const;
  // Waits until the process's start-up is over and its message loop waits
  // for input (a modal loop counts).
  bool waitForInputIdle(int timeoutMs) const;
  // The first top-level window of this process with this class, waiting
  // until it exists.
  HWND waitForWindow(const char* className, int timeoutMs = 10000) const;

 private:
  void start(const std::string& exePath, const std::string& arguments, Output output, HANDLE outputHandle);

  ui::UniqueHandle process_;
  DWORD id_ = 0;
};

// A pipe whose writing end a started process inherits as its output.
class OutputPipe {
 public:
  OutputPipe();
  HANDLE writeEnd() const noexcept { return write_.get(); }
  // Closes this process's writing end and reads until the child's closes.
  std::string readAll();

 private:
  ui::UniqueHandle read_;
  ui::UniqueHandle write_;
};

// The directory of the running test program, where Zentaro.exe is built.
std::string buildFolder();

// The first top-level window of `process` with this class, or null.
HWND findProcessWindow(DWORD process, const char* className);

using testsupport::trayIconExists;
using testsupport::waitUntil;

}  // namespace e2e
