// Zentaro's costs under Wine, each printed beside a baseline measured in the
// same run: start-up to a ready tray icon and memory after start-up against
// a minimal tray program, one lock step against the bare clip calls it
// makes, and the timer messages an idle Zentaro receives.

#include <windows.h>
// After windows.h, which they need.
#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AppFolder.h"
#include "app/Forms.h"
#include "app/LockState.h"
#include "app/ustart.h"
#include "settings/ugrab.h"
#include "settings/umain.h"
#include "tests/InProcessZentaro.h"
#include "tests/e2e/ZentaroProcess.h"
#include "ui/Application.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::string folderOfThisProgram() {
  char path[MAX_PATH]{};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

struct StartFigures {
  double readyMs;
  double residentMiB;
  double committedMiB;
};

// Starts `exe` in `folder`, waits for its tray icon, measures, closes it.
StartFigures startOnce(const std::string& folder, const std::string& exe, const char* trayClass,
                       const char* arguments = "") {
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  std::string commandLine = "\"" + folder + exe + "\" " + arguments;
  const auto start = Clock::now();
  CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &info);
  HWND tray = nullptr;
  while (millisecondsSince(start) < 20000) {
    tray = e2e::findProcessWindow(info.dwProcessId, trayClass);
    if (tray && e2e::trayIconExists(tray)) break;
    Sleep(1);
  }
  StartFigures figures{millisecondsSince(start), 0, 0};
  WaitForInputIdle(info.hProcess, 5000);
  Sleep(300);
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(info.hProcess, &memory, sizeof(memory));
  figures.residentMiB = memory.WorkingSetSize / 1048576.0;
  figures.committedMiB = memory.PagefileUsage / 1048576.0;
  PostMessageA(tray, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return figures;
}

void benchmarkStartUp() {
  char temp[MAX_PATH]{};
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "zentaro-bench\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  for (const char* exe : {"Zentaro.exe", "MinimalTray.exe"})
    CopyFileA((folderOfThisProgram() + exe).c_str(), (folder + exe).c_str(), FALSE);
  // A user who has seen the first-run notice.
  HANDLE notice = CreateFileA((folder + "Zentaroag.cfg").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(notice, "[Options]\r\noptIkonAgain=1\r\n", 27, &written, nullptr);
  CloseHandle(notice);

  constexpr int kRuns = 7;
  std::vector<double> zentaroMs, minimalMs, zentaroRss, minimalRss, zentaroCommit, minimalCommit, controlsCommit;
  startOnce(folder, "Zentaro.exe", "TStartForm");  // warm the file cache
  for (int run = 0; run < kRuns; ++run) {
    const StartFigures z = startOnce(folder, "Zentaro.exe", "TStartForm");
    const StartFigures m = startOnce(folder, "MinimalTray.exe", "TMinimalTray");
    controlsCommit.push_back(startOnce(folder, "MinimalTray.exe", "TMinimalTray", "/controls").committedMiB);
    zentaroMs.push_back(z.readyMs);
    minimalMs.push_back(m.readyMs);
    zentaroRss.push_back(z.residentMiB);
    minimalRss.push_back(m.residentMiB);
    zentaroCommit.push_back(z.committedMiB);
    minimalCommit.push_back(m.committedMiB);
  }
  std::printf("start-up to tray icon ready (median of %d): Zentaro %.1f ms, minimal tray %.1f ms, ratio %.2f\n", kRuns,
              median(zentaroMs), median(minimalMs), median(zentaroMs) / median(minimalMs));
  std::printf("memory after start-up: resident Zentaro %.1f MiB, minimal %.1f MiB, ratio %.2f\n", median(zentaroRss),
              median(minimalRss), median(zentaroRss) / median(minimalRss));
  std::printf("memory after start-up: committed (private bytes) Zentaro %.1f MiB, minimal %.1f MiB, ratio %.2f\n",
              median(zentaroCommit), median(minimalCommit), median(zentaroCommit) / median(minimalCommit));
  std::printf("  the minimal tray with the common controls loaded commits %.1f MiB: Zentaro's ratio to it %.2f\n",
              median(controlsCommit), median(zentaroCommit) / median(controlsCommit));
  for (const char* file : {"Zentaro.exe", "MinimalTray.exe", "Zentaroag.cfg", "Zentaro.cfg"})
    DeleteFileA((folder + file).c_str());
  RemoveDirectoryA(folder.c_str());
}

// ClipCursor costs about a millisecond under Wine and varies with the X
// server's load, so steps and bare calls take turns in short rounds and each
// figure is the median of the rounds.
void benchmarkLockStep(InProcessZentaro& zentaro) {
  constexpr int kRounds = 25;
  constexpr int kCallsPerRound = 40;
  for (auto mode : {1, 2, 0}) {
    zentaro.fmain()->checkMode(mode);
    lockState().UserRect = {100, 900, 100, 700};
    zentaro.StartForm()->LockKurzorClick();
    zentaro.StartForm()->Timer1Timer();
    RECT area{};
    GetClipCursor(&area);

    std::vector<double> bare, step;
    for (int round = 0; round < kRounds; ++round) {
      auto start = Clock::now();
      for (int i = 0; i < kCallsPerRound; ++i) ClipCursor(&area);
      bare.push_back(millisecondsSince(start) * 1000.0 / kCallsPerRound);
      start = Clock::now();
      for (int i = 0; i < kCallsPerRound; ++i) zentaro.StartForm()->Timer1Timer();
      step.push_back(millisecondsSince(start) * 1000.0 / kCallsPerRound);
    }
    const char* names[] = {"user rectangle", "monitor 1", "monitor 2"};
    std::printf("lock step, %s: %.0f us per step, its bare ClipCursor %.0f us, ratio %.2f\n", names[mode], median(step),
                median(bare), median(step) / median(bare));
    zentaro.StartForm()->LockKurzorClick();
  }
}

// Counts WM_TIMER messages this thread receives while the lock is off.
void benchmarkIdleTimers(InProcessZentaro&) {
  const auto start = Clock::now();
  int firstSecond = 0;
  int afterwards = 0;
  MSG message;
  while (millisecondsSince(start) < 11000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_TIMER) ++(millisecondsSince(start) < 1000 ? firstSecond : afterwards);
      DispatchMessageA(&message);
    }
  }
  std::printf("timer messages with the lock off: %d in the first second after start-up, %d in the 10 s after\n",
              firstSecond, afterwards);
}

// From the lock shortcut's key press (SendInput) to the pointer confined:
// the timer's first tick against the step run as the lock goes on.
void benchmarkLockShortcut(InProcessZentaro& zentaro) {
  constexpr int kPresses = 15;
  const RECT monitor1{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  auto confined = [&] {
    RECT clip{};
    GetClipCursor(&clip);
    return EqualRect(&clip, &monitor1) != FALSE;
  };
  auto pressLockShortcut = [] {
    INPUT keys[6]{};
    const WORD order[3] = {VK_CONTROL, VK_MENU, VK_F12};
    for (int i = 0; i < 3; ++i) {
      keys[i].type = keys[5 - i].type = INPUT_KEYBOARD;
      keys[i].ki.wVk = keys[5 - i].ki.wVk = order[i];
      keys[5 - i].ki.dwFlags = KEYEVENTF_KEYUP;
    }
    SendInput(6, keys, sizeof(INPUT));
  };
  zentaro.fmain()->checkMode(1);
  double medians[2]{};
  for (const bool immediate : {false, true}) {
    zentaro.StartForm()->stepAtLockOn = immediate;
    std::vector<double> latencies;
    for (int press = 0; press < kPresses; ++press) {
      ClipCursor(nullptr);
      const auto start = Clock::now();
      pressLockShortcut();
      MSG message;
      while (!confined() && millisecondsSince(start) < 2000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
          TranslateMessage(&message);
          DispatchMessageA(&message);
        }
      }
      latencies.push_back(millisecondsSince(start));
      zentaro.StartForm()->LockKurzorClick();
      // Lets go of the held-key filter before the next press.
      const auto pause = Clock::now();
      while (millisecondsSince(pause) < 60) MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    medians[immediate ? 1 : 0] = median(latencies);
    std::printf("lock shortcut to pointer confined, %s (median of %d): %.1f ms, max %.1f ms\n",
                immediate ? "immediate first step" : "timer-only start", kPresses, median(latencies),
                *std::max_element(latencies.begin(), latencies.end()));
  }
  std::printf("  ratio timer-only / immediate: %.1f\n", medians[0] / medians[1]);
  zentaro.StartForm()->stepAtLockOn = true;
}

}  // namespace

int main() {
  benchmarkStartUp();
  {
    InProcessZentaro zentaro;
    benchmarkIdleTimers(zentaro);
  }
  {
    InProcessZentaro zentaro;
    benchmarkLockStep(zentaro);
  }
  {
    InProcessZentaro zentaro;
    benchmarkLockShortcut(zentaro);
  }
  DeleteFileA((AppFolder() + kMainSettingsFile).c_str());
  return 0;
}
