/*
 * Runs a copy of the program in a folder of its own and follows it from outside through its
 * process handle, its id and its windows. Both ZentaroProcess constructors end in start, which
 * fills the handle the waits use and the id the window search uses. Setup that fails throws
 * std::runtime_error, while the waiting calls report a timeout through their result. Declare the
 * TempFolder before the process: locals are destroyed in reverse order, and Windows does not
 * delete an exe that is still running.
 */
#include "tests/e2e/ZentaroProcess.h"

#include <shellapi.h>

#include <iterator>
#include <stdexcept>
#include <string>

#include "ui/WideText.h"

namespace e2e {

namespace {

// Deletes depth first, since RemoveDirectoryW takes only empty folders. The path must end with a
// backslash, because names are appended directly. Failures are ignored: a missing folder is no
// error, and a locked file stays behind with its folder.
void removeTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      // Following these two entries would lead back into this folder or up into its parent.
      if (name == L"." || name == L"..") continue;
      const std::wstring full = folder + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        removeTree(full + L"\\");
      } else {
        // DeleteFileW refuses read-only files, so the attribute is cleared first.
        SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(full.c_str());
      }
    } while (FindNextFileW(search, &found));
    // An open search handle keeps the folder in use, so it is closed before the folder is removed.
    FindClose(search);
  }
  SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
  RemoveDirectoryW(folder.c_str());
}

struct WindowSearch {
  DWORD process;
  const char* className;
  HWND found;
};

// Returning FALSE ends the enumeration at the first match, so later windows cannot replace it.
BOOL CALLBACK matchWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->process && testsupport::className(window) == search->className) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

TempFolder::TempFolder(const std::string& name) {
  wchar_t base[MAX_PATH]{};
  GetTempPathW(MAX_PATH, base);
  static int counter = 0;
  // The process id keeps test programs running side by side apart, the counter the folders of one
  // run: process 4120 gets names ending in -4120-1, then -4120-2.
  path_ =
      ui::narrow(base) + name + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter) + "\\";
  // Process ids are reused, so an earlier run may have left this very name behind, and
  // CreateDirectoryW fails on an existing folder.
  removeTree(ui::wide(path_));
  if (!CreateDirectoryW(ui::wide(path_).c_str(), nullptr)) throw std::runtime_error("cannot create " + path_);
}

TempFolder::~TempFolder() { removeTree(ui::wide(path_)); }

std::string buildFolder() {
  wchar_t path[MAX_PATH]{};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::string folder = ui::narrow(path);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

ZentaroProcess::ZentaroProcess(const std::string& folder, Launch launch, const std::string& arguments,
                               Output output, HANDLE outputHandle) {
  const std::string exe = folder + "Zentaro.exe";
  if (launch == Launch::copyExe &&
      !CopyFileW(ui::wide(buildFolder() + "Zentaro.exe").c_str(), ui::wide(exe).c_str(), FALSE))
    throw std::runtime_error("cannot copy Zentaro.exe to " + folder);
  start(exe, arguments, output, outputHandle);
}

ZentaroProcess::ZentaroProcess(const Spelt& exe, const std::string& arguments, Output output, HANDLE outputHandle) {
  start(exe.exePath, arguments, output, outputHandle);
}

void ZentaroProcess::start(const std::string& exePath, const std::string& arguments, Output output,
                           HANDLE outputHandle) {
  const std::wstring exe = ui::wide(exePath);
  const std::string folder = exePath.substr(0, exePath.find_last_of('\\') + 1);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  // The quotes keep a folder name with spaces in one argument. The arguments are added as given,
  // so a caller quotes its own. CreateProcessW may write into this buffer, hence no const.
  std::wstring commandLine = L"\"" + exe + L"\"";
  if (!arguments.empty()) commandLine += L" " + ui::wide(arguments);
  const bool handOut = output == Output::handle;
  // The child receives the handle only if it is inheritable and inheritance is switched on, which
  // happens for this output kind alone.
  if (handOut) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = outputHandle;
    startup.hStdError = outputHandle;
  }
  const DWORD flags = output == Output::noConsole ? DETACHED_PROCESS : 0;
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, handOut, flags, nullptr,
                      ui::wide(folder).c_str(), &startup, &info)) {
    // Read at once, before building the message can change it.
    const DWORD error = GetLastError();
    throw std::runtime_error("cannot start " + exePath + ": error " + std::to_string(error));
  }
  CloseHandle(info.hThread);
  // The open handle keeps the exit code readable after the process has ended.
  process_.reset(info.hProcess);
  id_ = info.dwProcessId;
}

ZentaroProcess::~ZentaroProcess() {
  if (running()) {
    TerminateProcess(process_.get(), 99);
    // TerminateProcess returns before the process is gone; waiting lets the exe be deleted
    // afterwards.
    WaitForSingleObject(process_.get(), 5000);
  }
}

void ZentaroProcess::kill(UINT exitCode) { TerminateProcess(process_.get(), exitCode); }

bool ZentaroProcess::running() const { return WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

bool ZentaroProcess::waitForExit(int timeoutMs) {
  return WaitForSingleObject(process_.get(), static_cast<DWORD>(timeoutMs)) == WAIT_OBJECT_0;
}

// Gives STILL_ACTIVE while the process runs, so wait for the exit first.
DWORD ZentaroProcess::exitCode() const {
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.get(), &code);
  return code;
}

bool ZentaroProcess::waitForInputIdle(int timeoutMs) const {
  return WaitForInputIdle(process_.get(), static_cast<DWORD>(timeoutMs)) == 0;
}

OutputPipe::OutputPipe() {
  SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (!CreatePipe(&read, &write, &inherited, 0)) throw std::runtime_error("cannot make a pipe");
  read_.reset(read);
  write_.reset(write);
  // CreatePipe made both ends inheritable; the child is meant to get only the writing one.
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
}

std::string OutputPipe::readAll() {
  // While this process holds a writing end, ReadFile would never see the pipe end. Start the child
  // before this call, as writeEnd has nothing to hand out afterwards.
  write_.reset();
  std::string text;
  char buffer[1024];
  DWORD read = 0;
  while (ReadFile(read_.get(), buffer, sizeof(buffer), &read, nullptr) && read) text.append(buffer, read);
  return text;
}

HWND findProcessWindow(DWORD process, const char* className) {
  WindowSearch search{process, className, nullptr};
  // The result is ignored because EnumWindows also returns FALSE when the callback stops it on a
  // match.
  EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND ZentaroProcess::waitForWindow(const char* className, int timeoutMs) const {
  HWND found = nullptr;
  waitUntil([&] { return (found = findProcessWindow(id_, className)) != nullptr; }, timeoutMs);
  return found;
}

}  // namespace e2e
