#include "tests/e2e/ZentaroProcess.h"

#include <shellapi.h>

#include <stdexcept>

namespace e2e {

namespace {

void removeTree(const std::string& folder) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string full = folder + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        removeTree(full + "\\");
      } else {
        SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(full.c_str());
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  SetFileAttributesA(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
  RemoveDirectoryA(folder.c_str());
}

struct WindowSearch {
  DWORD process;
  const char* className;
  HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char name[64]{};
  GetClassNameA(window, name, sizeof(name));
  if (owner == search->process && lstrcmpA(name, search->className) == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

TempFolder::TempFolder() {
  char base[MAX_PATH]{};
  GetTempPathA(MAX_PATH, base);
  static int counter = 0;
  path_ = std::string(base) + "zentaro-e2e-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter) +
          "\\";
  removeTree(path_);
  if (!CreateDirectoryA(path_.c_str(), nullptr)) throw std::runtime_error("cannot create " + path_);
}

TempFolder::~TempFolder() { removeTree(path_); }

std::string buildFolder() {
  char path[MAX_PATH]{};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

ZentaroProcess::ZentaroProcess(const std::string& folder, Launch launch) {
  const std::string exe = folder + "Zentaro.exe";
  if (launch == Launch::copyExe && !CopyFileA((buildFolder() + "Zentaro.exe").c_str(), exe.c_str(), FALSE))
    throw std::runtime_error("cannot copy Zentaro.exe to " + folder);
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  std::string commandLine = "\"" + exe + "\"";
  if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &info))
    throw std::runtime_error("cannot start " + exe);
  CloseHandle(info.hThread);
  process_.reset(info.hProcess);
  id_ = info.dwProcessId;
}

ZentaroProcess::~ZentaroProcess() {
  if (running()) {
    TerminateProcess(process_.get(), 99);
    WaitForSingleObject(process_.get(), 5000);
  }
}

void ZentaroProcess::kill(UINT exitCode) { TerminateProcess(process_.get(), exitCode); }

bool ZentaroProcess::running() const { return WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

bool ZentaroProcess::waitForExit(int timeoutMs) {
  return WaitForSingleObject(process_.get(), static_cast<DWORD>(timeoutMs)) == WAIT_OBJECT_0;
}

DWORD ZentaroProcess::exitCode() const {
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.get(), &code);
  return code;
}

bool ZentaroProcess::waitForInputIdle(int timeoutMs) const {
  return WaitForInputIdle(process_.get(), static_cast<DWORD>(timeoutMs)) == 0;
}

HWND findProcessWindow(DWORD process, const char* className) {
  WindowSearch search{process, className, nullptr};
  EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND ZentaroProcess::waitForWindow(const char* className, int timeoutMs) const {
  HWND found = nullptr;
  waitUntil([&] { return (found = findProcessWindow(id_, className)) != nullptr; }, timeoutMs);
  return found;
}

}  // namespace e2e
