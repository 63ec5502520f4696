// Zentaro's costs under Wine, each printed beside a baseline measured in the
// same run: the free key's reactions against the bare clip calls, a
// shortcut with and without the free key's keyboard hook, start-up to a
// ready tray icon and memory after start-up against a minimal tray program
// (with a ladder of programs between the two that names where the
// difference comes from), one lock step against the bare clip calls it
// makes, the timer messages an idle Zentaro receives, and the lock's
// reactions (a cleared clip, a moved target, the target leaving and coming
// back to the front, a remembered program's window appearing) against its
// timer alone, its clip calls while idle against a step that always clips,
// the CPU time of a locked idle Zentaro against an unlocked one, and
// "Zentaro.exe /toggle" handed to a running copy against a program that
// does nothing.

#include <windows.h>
// After windows.h, which they need.
#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/ustart.h"
#include "core/AppFolder.h"
#include "core/Globals.h"
#include "core/SettingsFile.h"
#include "hotkeys/uhot.h"
#include "settings/ugrab.h"
#include "settings/umain.h"
#include "tests/InProcessZentaro.h"
#include "tests/OtherProgram.h"
#include "tests/TestFiles.h"
#include "tests/e2e/ZentaroProcess.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Handles.h"
#include "ui/WideText.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Ctrl+Alt+`key` pressed and released, as one piece of input.
using Chord = std::array<INPUT, 6>;
Chord ctrlAltChord(WORD key) {
  Chord keys{};
  const WORD order[3] = {VK_CONTROL, VK_MENU, key};
  for (int i = 0; i < 3; ++i) {
    keys[i].type = keys[5 - i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = keys[5 - i].ki.wVk = order[i];
    keys[5 - i].ki.dwFlags = KEYEVENTF_KEYUP;
  }
  return keys;
}

void sendChord(Chord keys) { SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)); }

void pressLockShortcut() { sendChord(ctrlAltChord(VK_F12)); }

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::string folderOfThisProgram() {
  wchar_t path[MAX_PATH]{};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::string folder = ui::narrow(path);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

// A user who has seen the first-run notice: its settings file in `folder`
// (with its trailing backslash).
void markNoticeSeen(const std::string& folder) {
  testfiles::writeFile(folder + settingsfile::kNoticeFile, "[Options]\r\noptIkonAgain=1\r\n");
}

struct StartFigures {
  double readyMs;
  double residentMiB;
  double committedMiB;
};

// A program's windows once its start-up is over: the top-level ones besides
// the two every tray program of the ladder makes (the application's and the
// tray's), and every child window of any of them.
struct WindowCount {
  int windows = 0;
  int children = 0;
};

BOOL CALLBACK countChild(HWND, LPARAM count) {
  ++reinterpret_cast<WindowCount*>(count)->children;
  return TRUE;
}

// Wine gives each thread with windows a hidden input method window of its
// own, which the baselines have too.
BOOL CALLBACK countTopLevel(HWND window, LPARAM search) {
  auto& [process, count] = *reinterpret_cast<std::pair<DWORD, WindowCount*>*>(search);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t className[64]{};
  GetClassNameW(window, className, 64);
  if (owner != process || std::wstring(className) == L"IME") return TRUE;
  ++count->windows;
  EnumChildWindows(window, countChild, reinterpret_cast<LPARAM>(count));
  return TRUE;
}

WindowCount countWindows(DWORD process) {
  WindowCount count;
  std::pair<DWORD, WindowCount*> search{process, &count};
  EnumWindows(countTopLevel, reinterpret_cast<LPARAM>(&search));
  count.windows = std::max(0, count.windows - 2);
  return count;
}

// Starts `exe` in `folder`, waits for its tray icon, measures, counts its
// windows into `counted` if asked, closes it.
StartFigures startOnce(const std::string& folder, const std::string& exe, const char* trayClass,
                       const std::string& arguments = "", WindowCount* counted = nullptr) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  std::wstring commandLine = ui::wide("\"" + folder + exe + "\" " + arguments);
  const auto start = Clock::now();
  CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, ui::wide(folder).c_str(), &startup,
                 &info);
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
  if (counted) *counted = countWindows(info.dwProcessId);
  PostMessageW(tray, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return figures;
}

// Each figure of a series of runs: its median and its range.
struct Series {
  std::vector<double> ms, resident, committed;
  void add(const StartFigures& figures) {
    ms.push_back(figures.readyMs);
    resident.push_back(figures.residentMiB);
    committed.push_back(figures.committedMiB);
  }
};

std::string spread(const std::vector<double>& values, const char* format) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  char text[64];
  std::snprintf(text, sizeof(text), format, *low, *high);
  return text;
}

// One line of the ladder: each figure, the step from the rung below, and
// the range of the runs.
void printRung(const char* name, const Series& rung, const Series* below) {
  const double ms = median(rung.ms), resident = median(rung.resident), committed = median(rung.committed);
  char steps[3][32] = {"", "", ""};
  if (below) {
    std::snprintf(steps[0], sizeof(steps[0]), "(%+.1f)", ms - median(below->ms));
    std::snprintf(steps[1], sizeof(steps[1]), "(%+.2f)", resident - median(below->resident));
    std::snprintf(steps[2], sizeof(steps[2]), "(%+.2f)", committed - median(below->committed));
  }
  std::printf("  %-52s %6.1f %-8s %-13s %6.2f %-8s %-13s %6.2f %-8s %s\n", name, ms, steps[0],
              spread(rung.ms, "%.0f-%.0f").c_str(), resident, steps[1], spread(rung.resident, "%.1f-%.1f").c_str(),
              committed, steps[2], spread(rung.committed, "%.1f-%.1f").c_str());
}

// Zentaro against the minimal tray, and the ladder between them: programs
// that make Zentaro's calls up to its tray icon and just after it, one more
// thing a rung, so that the difference splits into named parts and what is
// left is Zentaro's own.
void benchmarkStartUp() {
  wchar_t temp[MAX_PATH]{};
  GetTempPathW(MAX_PATH, temp);
  const std::string folder = ui::narrow(temp) + "zentaro-bench\\";
  CreateDirectoryW(ui::wide(folder).c_str(), nullptr);
  const char* programs[] = {"Zentaro.exe", "MinimalTray.exe", "StartLadderLibraries.exe", "StartLadderManifest.exe",
                            "StartLadder.exe"};
  for (const char* exe : programs)
    CopyFileW(ui::wide(folderOfThisProgram() + exe).c_str(), ui::wide(folder + exe).c_str(), FALSE);
  markNoticeSeen(folder);

  WindowCount zentaroWindows;
  startOnce(folder, "Zentaro.exe", "TStartForm", "", &zentaroWindows);  // warm the file cache
  const std::string windowArguments =
      " /windows " + std::to_string(zentaroWindows.windows) + " /children " + std::to_string(zentaroWindows.children);
  struct Rung {
    const char* exe;
    int rung;
    const char* name;
  };
  const Rung rungs[] = {
      {"StartLadderLibraries.exe", 1, "+ Zentaro's system libraries"},
      {"StartLadderManifest.exe", 1, "+ its manifest (common controls 6, DPI aware)"},
      {"StartLadder.exe", 1, "+ its pictures in the file"},
      {"StartLadder.exe", 2, "+ DPI awareness, common controls, application window"},
      {"StartLadder.exe", 3, "+ guard, Run value, settings file, icon resource"},
      {"StartLadder.exe", 4, "+ Zentaro's hidden windows and child windows"},
      {"StartLadder.exe", 5, "+ one of each picture, two fonts"},
  };
  constexpr int kRungs = static_cast<int>(std::size(rungs));
  const auto startRung = [&](const Rung& rung) {
    return startOnce(folder, rung.exe, "TLadderTray", "/rung " + std::to_string(rung.rung) + windowArguments);
  };
  for (const Rung& rung : rungs) startRung(rung);

  constexpr int kRuns = 15;
  Series zentaro, minimal, controls;
  std::vector<Series> ladder(kRungs);
  for (int run = 0; run < kRuns; ++run) {
    zentaro.add(startOnce(folder, "Zentaro.exe", "TStartForm"));
    minimal.add(startOnce(folder, "MinimalTray.exe", "TMinimalTray"));
    controls.add(startOnce(folder, "MinimalTray.exe", "TMinimalTray", "/controls"));
    for (int rung = 0; rung < kRungs; ++rung) ladder[rung].add(startRung(rungs[rung]));
  }
  std::printf("start-up to tray icon ready (median of %d): Zentaro %.1f ms, minimal tray %.1f ms, ratio %.2f\n", kRuns,
              median(zentaro.ms), median(minimal.ms), median(zentaro.ms) / median(minimal.ms));
  std::printf("memory after start-up: resident Zentaro %.1f MiB, minimal %.1f MiB, ratio %.2f\n",
              median(zentaro.resident), median(minimal.resident), median(zentaro.resident) / median(minimal.resident));
  std::printf("memory after start-up: committed (private bytes) Zentaro %.1f MiB, minimal %.1f MiB, ratio %.2f\n",
              median(zentaro.committed), median(minimal.committed),
              median(zentaro.committed) / median(minimal.committed));
  std::printf("  the minimal tray with the common controls loaded commits %.1f MiB: Zentaro's ratio to it %.2f\n",
              median(controls.committed), median(zentaro.committed) / median(controls.committed));

  std::printf(
      "where the difference comes from: each rung adds one thing Zentaro does to the rung above it (%d "
      "windows, %d child windows as Zentaro has after start-up); median, (step), range of %d runs\n",
      zentaroWindows.windows, zentaroWindows.children, kRuns);
  std::printf("  %-52s %-29s %-29s %s\n", "", "ready ms", "resident MiB", "committed MiB");
  printRung("minimal tray", minimal, nullptr);
  for (int rung = 0; rung < kRungs; ++rung)
    printRung(rungs[rung].name, ladder[rung], rung ? &ladder[rung - 1] : &minimal);
  printRung("Zentaro (the step is Zentaro's own)", zentaro, &ladder.back());
  const Series& top = ladder.back();
  std::printf(
      "  Zentaro to the top rung: ready %.2f, resident %.2f, committed %.2f; the top rung to the minimal tray: "
      "ready %.2f, resident %.2f, committed %.2f\n",
      median(zentaro.ms) / median(top.ms), median(zentaro.resident) / median(top.resident),
      median(zentaro.committed) / median(top.committed), median(top.ms) / median(minimal.ms),
      median(top.resident) / median(minimal.resident), median(top.committed) / median(minimal.committed));
  for (const char* file : programs) DeleteFileW(ui::wide(folder + file).c_str());
  for (const char* file : {"Zentaroag.cfg", "Zentaro.cfg"}) DeleteFileW(ui::wide(folder + file).c_str());
  RemoveDirectoryW(ui::wide(folder).c_str());
}

// ClipCursor costs about a millisecond under Wine and varies with the X
// server's load, so steps and bare calls take turns in short rounds and each
// figure is the median of the rounds.
void benchmarkLockStep(InProcessZentaro& zentaro) {
  constexpr int kRounds = 25;
  constexpr int kCallsPerRound = 40;
  for (auto mode : {1, 2, 0}) {
    zentaro.fmain()->checkMode(mode);
    lockChoice().setUserRect({100, 900, 100, 700});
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
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_TIMER) ++(millisecondsSince(start) < 1000 ? firstSecond : afterwards);
      DispatchMessageW(&message);
    }
  }
  std::printf("timer messages with the lock off: %d in the first second after start-up, %d in the 10 s after\n",
              firstSecond, afterwards);
}

// From the lock shortcut's key press (SendInput from another thread) to the
// pointer confined, as another thread sees it: the timer's first tick
// against the step run as the lock goes on.
void benchmarkLockShortcut(InProcessZentaro& zentaro) {
  constexpr int kPresses = 15;
  const RECT monitor1{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  auto confined = [&] {
    RECT clip{};
    GetClipCursor(&clip);
    return EqualRect(&clip, &monitor1) != FALSE;
  };
  zentaro.fmain()->checkMode(1);
  double medians[2]{};
  for (const bool immediate : {false, true}) {
    zentaro.StartForm()->engine().options().stepAtLockOn = immediate;
    std::vector<double> latencies;
    for (int press = 0; press < kPresses; ++press) {
      ClipCursor(nullptr);
      const auto start = Clock::now();
      // The clip is watched from a thread of its own: the pointer is held
      // the moment the clip is set, while this thread may still be in the
      // shortcut's handler. The keys are sent from a third, as the keyboard
      // would send them, while this one waits for input.
      std::atomic<double> confinedAt{-1};
      std::thread watcher([&] {
        while (!confined() && millisecondsSince(start) < 2000) Sleep(1);
        confinedAt = millisecondsSince(start);
      });
      std::thread sender(pressLockShortcut);
      MSG message;
      while (confinedAt < 0) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
          TranslateMessage(&message);
          DispatchMessageW(&message);
        }
      }
      watcher.join();
      sender.join();
      latencies.push_back(confinedAt);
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
  zentaro.StartForm()->engine().options().stepAtLockOn = true;
}

// Handles messages until `done` holds or `timeoutMs` passed; the time taken.
template <typename Done>
double pumpUntil(Done done, double timeoutMs = 2000) {
  const auto start = Clock::now();
  MSG message;
  while (!done() && millisecondsSince(start) < timeoutMs) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return millisecondsSince(start);
}

void pumpFor(double ms) {
  pumpUntil([] { return false; }, ms);
}

bool clipIs(const RECT& area) {
  RECT clip{};
  GetClipCursor(&clip);
  return EqualRect(&clip, &area) != FALSE;
}

void moveMouse(POINT at) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  input.mi.dx = MulDiv(at.x - left, 65535, width - 1);
  input.mi.dy = MulDiv(at.y - GetSystemMetrics(SM_YVIRTUALSCREEN), 65535, height - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  SendInput(1, &input, sizeof(input));
}

void clickAt(POINT at) {
  moveMouse(at);
  INPUT buttons[2]{};
  buttons[0].type = buttons[1].type = INPUT_MOUSE;
  buttons[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  buttons[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, buttons, sizeof(INPUT));
}

void printSideBySide(const char* what, const std::vector<double>& events, const std::vector<double>& timer) {
  std::printf("%s (median of %zu): at once %.1f ms (max %.1f), timer alone %.1f ms (max %.1f)\n", what, events.size(),
              median(events), *std::max_element(events.begin(), events.end()), median(timer),
              *std::max_element(timer.begin(), timer.end()));
}

void sendKey(WORD key, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &input, sizeof(input));
}

void printFigures(const char* what, const std::vector<double>& values) {
  std::printf("  %s (median of %zu): %.2f ms, max %.2f ms\n", what, values.size(), median(values),
              *std::max_element(values.begin(), values.end()));
}

// "Move freely while held" (Ctrl): from the key going down (SendInput) to the
// pointer free, and from the key going up inside the area to the pointer
// held, against the bare clip calls those reactions make.
void benchmarkFreeKey(InProcessZentaro& zentaro) {
  constexpr int kPresses = 20;
  const RECT monitor1{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                    GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                    GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  TStartForm& tray = *zentaro.StartForm();
  zentaro.fmain()->checkMode(1);
  lockChoice().setTipMode(1);
  lockChoice().setConfirmed(true);
  forms().lockEngine->setArmed(true);
  tray.engine().setFreeKey(lock::FreeKey::ctrl);
  SetCursorPos(600, 500);
  moveMouse({600, 500});
  tray.LockKurzorClick();
  pumpUntil([&] { return clipIs(monitor1); });

  std::vector<double> freed, held, bareFree, bareClip;
  for (int press = 0; press < kPresses; ++press) {
    auto start = Clock::now();
    sendKey(VK_CONTROL, true);
    pumpUntil([&] { return clipIs(screen); });
    freed.push_back(millisecondsSince(start));
    pumpFor(20);
    start = Clock::now();
    sendKey(VK_CONTROL, false);
    pumpUntil([&] { return clipIs(monitor1); });
    held.push_back(millisecondsSince(start));
    pumpFor(20);
  }
  tray.LockKurzorClick();
  tray.engine().setFreeKey(lock::FreeKey::none);
  for (int call = 0; call < kPresses; ++call) {
    auto start = Clock::now();
    ClipCursor(&monitor1);
    bareClip.push_back(millisecondsSince(start));
    start = Clock::now();
    ClipCursor(nullptr);
    bareFree.push_back(millisecondsSince(start));
  }
  std::printf("free key (Ctrl), locked to monitor 1:\n");
  printFigures("key down to pointer free", freed);
  printFigures("bare ClipCursor(nullptr)", bareFree);
  printFigures("key up inside to pointer held", held);
  printFigures("bare ClipCursor(monitor 1)", bareClip);
}

// A shortcut's press (SendInput) to its action, while locked: with the free
// key's keyboard hook (Shift, so the Ctrl+Alt shortcut itself frees nothing)
// against no free key and so no hook.
void benchmarkShortcutWithFreeKeyHook(InProcessZentaro& zentaro) {
  constexpr int kPresses = 20;
  TStartForm& tray = *zentaro.StartForm();
  TFHOT& dialog = *forms().FHOT;
  dialog.HotKey2.setValue(shortcut::toFieldValue(shortcut::kCtrl | shortcut::kAlt | VK_F5));
  dialog.XiButton7Click();
  int reports = 0;
  dialog.fisHotKey2.OnHotKey = [&](TfisHotKey&) { ++reports; };
  zentaro.fmain()->checkMode(1);
  lockChoice().setConfirmed(true);
  forms().lockEngine->setArmed(true);
  tray.LockKurzorClick();
  double medians[2]{};
  for (const bool hooked : {false, true}) {
    tray.engine().setFreeKey(hooked ? lock::FreeKey::shift : lock::FreeKey::none);
    std::vector<double> latencies;
    for (int press = 0; press < kPresses; ++press) {
      const int before = reports;
      const Chord keys = ctrlAltChord(VK_F5);
      // Sent from another thread, as the keyboard would be: the hook runs on
      // this one while the sender waits for it.
      const auto start = Clock::now();
      std::thread sender([&keys] { sendChord(keys); });
      pumpUntil([&] { return reports > before; });
      latencies.push_back(millisecondsSince(start));
      sender.join();
      pumpFor(40);
    }
    medians[hooked ? 1 : 0] = median(latencies);
    printFigures(hooked ? "shortcut to action, locked, free key hook on" : "shortcut to action, locked, no free key",
                 latencies);
  }
  std::printf("  ratio with / without the hook: %.2f\n", medians[1] / medians[0]);
  tray.LockKurzorClick();
  tray.engine().setFreeKey(lock::FreeKey::none);
}

// From the first mouse move after someone else cleared the clip to the clip
// back: the mouse hook's request against the timer's next tick.
void benchmarkForeignReset(InProcessZentaro& zentaro) {
  constexpr int kResets = 20;
  TStartForm& tray = *zentaro.StartForm();
  const RECT monitor1{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  zentaro.fmain()->checkMode(1);
  tray.LockKurzorClick();
  std::vector<double> figures[2];
  for (int reset = 0; reset < kResets; ++reset)
    for (const bool onEvent : {true, false}) {
      tray.engine().options().restoreOnHook = onEvent;
      tray.Timer1Timer();  // the hook's watch follows the switch at a step
      moveMouse({600, 400});
      // Some time into the timer's period, as a game's reset would fall.
      pumpFor(30 + 7 * reset % 125);
      ClipCursor(nullptr);
      const auto start = Clock::now();
      moveMouse({2500, 600});
      pumpUntil([&] { return clipIs(monitor1); });
      figures[onEvent ? 0 : 1].push_back(millisecondsSince(start));
    }
  printSideBySide("foreign clip reset, next mouse move to clip back", figures[0], figures[1]);
  tray.engine().options().restoreOnHook = true;
  tray.LockKurzorClick();
}

class BenchWindow : public ui::Form {
 public:
  explicit BenchWindow(RECT at)
      : ui::Form({.className = "TBenchTarget", .caption = "Bench target", .clientWidth = 100, .clientHeight = 100}) {
    setBounds({at.left, at.top, at.right - at.left, at.bottom - at.top});
  }
};

// Window mode: a moved target, another program coming to the front and the
// target coming back (with "Only while it is in front"), each reacted to at
// once against the timer alone. The events run the step only where Wine
// sends them; the figures and counts say which did.
void benchmarkWindowEvents(InProcessZentaro& zentaro) {
  constexpr int kRounds = 15;
  TStartForm& tray = *zentaro.StartForm();
  BenchWindow target({300, 200, 900, 700});
  target.show();
  SetForegroundWindow(target.handle());
  pumpFor(100);
  lockChoice().setTarget(target.handle());
  zentaro.fmain()->checkMode(3);
  tray.LockKurzorClick();

  std::vector<double> moves[2];
  const auto eventsBefore = forms().StartForm->engine().windowEvents();
  for (int round = 0; round < kRounds; ++round)
    for (const bool onEvent : {true, false}) {
      tray.engine().options().followWindowEvents = onEvent;
      tray.Timer1Timer();
      pumpFor(7 * round % 125);
      const int left = 300 + 10 * (round % 2 ? 1 : 2) + (onEvent ? 0 : 5);
      const RECT to{left, 200, left + 600, 700};
      const auto start = Clock::now();
      SetWindowPos(target.handle(), nullptr, to.left, to.top, 600, 500, SWP_NOZORDER | SWP_NOACTIVATE);
      pumpUntil([&] { return clipIs(to); });
      moves[onEvent ? 0 : 1].push_back(millisecondsSince(start));
    }
  const auto afterMoves = forms().StartForm->engine().windowEvents();
  printSideBySide("target moved with SetWindowPos to clip following", moves[0], moves[1]);
  std::printf("  location change events Wine delivered for %d moves: %zu\n", kRounds,
              afterMoves.locationChanges - eventsBefore.locationChanges);
  SetWindowPos(target.handle(), nullptr, 300, 200, 600, 500, SWP_NOZORDER | SWP_NOACTIVATE);

  lockChoice().setOnlyInFront(true);
  const testsupport::OtherProgram other;
  if (!other.window()) {
    std::printf("  Notepad did not start: no figures for the option\n");
    tray.LockKurzorClick();
    return;
  }
  // Out of the target's way, so a click can reach the target.
  other.place({2000, 100, 2600, 500});
  const RECT area{300, 200, 900, 700};
  RECT screen{};
  screen.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  screen.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  screen.right = screen.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  screen.bottom = screen.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  std::vector<double> away[2], backByCall[2], backByClick[2];
  const auto beforeFront = forms().StartForm->engine().windowEvents();
  for (int round = 0; round < kRounds; ++round)
    for (const bool onEvent : {true, false}) {
      tray.engine().options().followWindowEvents = onEvent;
      tray.engine().options().restoreOnHook = onEvent;
      const int slot = onEvent ? 0 : 1;
      SetForegroundWindow(target.handle());
      pumpUntil([&] { return clipIs(area); });
      pumpFor(7 * round % 125);
      auto start = Clock::now();
      SetForegroundWindow(other.window());
      pumpUntil([&] { return clipIs(screen); });
      away[slot].push_back(millisecondsSince(start));
      pumpFor(7 * round % 125);
      start = Clock::now();
      SetForegroundWindow(target.handle());
      pumpUntil([&] { return clipIs(area); });
      backByCall[slot].push_back(millisecondsSince(start));
      SetForegroundWindow(other.window());
      pumpUntil([&] { return clipIs(screen); });
      pumpFor(7 * round % 125);
      start = Clock::now();
      clickAt({600, 450});
      pumpUntil([&] { return clipIs(area); });
      backByClick[slot].push_back(millisecondsSince(start));
    }
  const auto afterFront = forms().StartForm->engine().windowEvents();
  printSideBySide("only while in front: another program to the front to pointer free", away[0], away[1]);
  printSideBySide("only while in front: target back by SetForegroundWindow to clip", backByCall[0], backByCall[1]);
  printSideBySide("only while in front: target back by a click to clip", backByClick[0], backByClick[1]);
  std::printf("  window events Wine delivered over %d rounds: %zu foreground changes, %zu focus changes\n", kRounds,
              afterFront.foregroundChanges - beforeFront.foregroundChanges,
              afterFront.focusChanges - beforeFront.focusChanges);
  tray.engine().options().followWindowEvents = tray.engine().options().restoreOnHook = true;
  lockChoice().setOnlyInFront(false);
  tray.LockKurzorClick();
}

// The list of programs: the window in front switched between two listed
// programs (a window of this process, held by its window, and Notepad, by
// monitor 2) to the pointer held by the new row, with the system's
// front-window events heard and with the timer alone.
void benchmarkListedSwitch(InProcessZentaro& zentaro) {
  constexpr int kRounds = 15;
  TStartForm& tray = *zentaro.StartForm();
  const testsupport::OtherProgram other;
  if (!other.window()) {
    std::printf("list of programs: Notepad did not start, no figures\n");
    return;
  }
  BenchWindow own({300, 200, 900, 700});
  own.show();
  wchar_t exe[MAX_PATH]{};
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  wchar_t notepadExe[MAX_PATH]{};
  DWORD size = MAX_PATH;
  const ui::UniqueHandle notepad(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, other.processId()));
  QueryFullProcessImageNameW(notepad.get(), 0, notepadExe, &size);
  lock::ProgramRow ownRow;
  ownRow.path = ui::narrow(exe);
  lock::ProgramRow notepadRow;
  notepadRow.path = ui::narrow(notepadExe);
  notepadRow.lock = lock::ProgramLock::monitor2;
  programList().setRows({ownRow, notepadRow});
  zentaro.fmain()->checkMode(1);
  SetForegroundWindow(own.handle());
  pumpFor(100);
  tray.LockKurzorClick();

  RECT ownArea{};
  GetWindowRect(own.handle(), &ownArea);
  if (lockChoice().monitors().size() < 2) {
    std::printf("list of programs: one monitor only, no figures\n");
    tray.LockKurzorClick();
    return;
  }
  const ui::Rect second = lockChoice().monitors()[1];
  const RECT monitor2{second.left, second.top, second.right, second.bottom};
  std::vector<double> switched[2];
  const auto before = tray.engine().windowEvents();
  for (int round = 0; round < kRounds; ++round)
    for (const bool onEvent : {true, false}) {
      tray.engine().options().followWindowEvents = onEvent;
      for (const bool toNotepad : {true, false}) {
        pumpFor(7 * round % 125);
        const auto start = Clock::now();
        SetForegroundWindow(toNotepad ? other.window() : own.handle());
        pumpUntil([&] { return clipIs(toNotepad ? monitor2 : ownArea); });
        switched[onEvent ? 0 : 1].push_back(millisecondsSince(start));
      }
    }
  const auto after = tray.engine().windowEvents();
  printSideBySide("list of programs: window in front switched between two listed programs to the new row's clip",
                  switched[0], switched[1]);
  std::printf("  window events Wine delivered over %d switches: %zu foreground changes, %zu focus changes\n",
              4 * kRounds, after.foregroundChanges - before.foregroundChanges,
              after.focusChanges - before.focusChanges);
  tray.engine().options().followWindowEvents = true;
  tray.LockKurzorClick();
  programList() = lock::ProgramList();
}

// ClipCursor calls while locked and idle: the step that sets only a changed
// clip against one that sets it at every step, as the lock did before.
// The sample program of the end-to-end tests, started and ended by one
// round of the remembered-program figure.
struct SampleRun {
  PROCESS_INFORMATION info{};
  HWND window = nullptr;
};

BOOL CALLBACK matchProcessWindow(HWND w, LPARAM data) {
  auto* run = reinterpret_cast<SampleRun*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(w, &owner);
  if (owner != run->info.dwProcessId || !IsWindowVisible(w)) return TRUE;
  run->window = w;
  return FALSE;
}

// From the remembered program's window showing (seen by a thread of the
// benchmark that looks once a millisecond) to the pointer held on it, with the window events heard and
// with the timer alone; the goal is one timer step (125 ms), and a frame
// where the system reports new windows.
void benchmarkRememberedProgram() {
  constexpr int kRounds = 10;
  const std::string sample = folderOfThisProgram() + "SampleProgram.exe";
  testfiles::writeFile(AppFolder() + settingsfile::kMainFile, "[Config]\r\nstart=3\r\nprogram=" + sample + "\r\n");
  InProcessZentaro zentaro;
  TStartForm& tray = *zentaro.StartForm();
  std::vector<double> found[2];
  for (int round = 0; round < kRounds; ++round)
    for (const bool onEvent : {true, false}) {
      // The wait takes the option as it begins, so each round begins its own.
      tray.engine().options().followWindowEvents = onEvent;
      if (tray.locked()) tray.LockKurzorClick();
      tray.LockKurzorClick();
      pumpFor(7 * round % 125);
      const RECT at{300 + 10 * round, 200, 900 + 10 * round, 700};
      std::wstring command = L"\"" + ui::wide(sample) + L"\" Sample " + std::to_wstring(at.left) + L" 200 " +
                             std::to_wstring(at.right) + L" 700";
      STARTUPINFOW startup{};
      startup.cb = sizeof(startup);
      SampleRun run;
      const auto started = Clock::now();
      if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &run.info)) {
        std::printf("  SampleProgram.exe did not start: no figures for the remembered program\n");
        return;
      }
      // The window's showing is seen by a thread of its own, once a
      // millisecond, so the lock's steps on this thread cannot delay it.
      std::atomic<double> shownMs{-1};
      std::thread watcher([&] {
        while (millisecondsSince(started) < 10000) {
          EnumWindows(matchProcessWindow, reinterpret_cast<LPARAM>(&run));
          if (run.window) {
            shownMs = millisecondsSince(started);
            return;
          }
          Sleep(1);
        }
      });
      pumpUntil([&] { return clipIs(at); }, 10000);
      const double heldMs = millisecondsSince(started);
      watcher.join();
      found[onEvent ? 0 : 1].push_back(heldMs - shownMs.load());
      PostMessageW(run.window, WM_CLOSE, 0, 0);
      WaitForSingleObject(run.info.hProcess, 5000);
      CloseHandle(run.info.hThread);
      CloseHandle(run.info.hProcess);
      pumpUntil([&] { return tray.engine().waitingForProgram(); });
    }
  printSideBySide("remembered program's window shown to pointer held", found[0], found[1]);
  std::printf("  new-window events Wine delivered while waiting: %zu\n", tray.engine().programWindowEvents());
  std::printf("  the timer period: 125 ms\n");
  tray.engine().options().followWindowEvents = true;
}

void benchmarkIdleClipCalls(InProcessZentaro& zentaro) {
  constexpr double kSeconds = 5;
  TStartForm& tray = *zentaro.StartForm();
  zentaro.fmain()->checkMode(1);
  tray.LockKurzorClick();
  moveMouse({600, 400});
  pumpFor(200);
  double perSecond[2]{};
  for (const bool onlyChanged : {true, false}) {
    tray.engine().options().clipOnlyWhenChanged = onlyChanged;
    const std::size_t before = tray.engine().clipCalls();
    pumpFor(kSeconds * 1000);
    perSecond[onlyChanged ? 0 : 1] = static_cast<double>(tray.engine().clipCalls() - before) / kSeconds;
  }
  std::printf(
      "ClipCursor calls per second, locked to monitor 1 and idle for %.0f s: %.1f, clipping at every step %.1f\n",
      kSeconds, perSecond[0], perSecond[1]);
  tray.engine().options().clipOnlyWhenChanged = true;
  tray.LockKurzorClick();
}

// ClipCursor calls per second while the pointer moves about inside the
// lock's area: with the lock's own clip in force (the baseline), with a
// game's stricter clip inside it (goal: none, the clip is left alone), and
// with that clip replaced at every step, as the lock did before. The game
// sets its clip again whenever it finds it gone, as games do at every
// frame; a window of the benchmark's own stands in for it in front.
void benchmarkStricterClipCalls(InProcessZentaro& zentaro) {
  constexpr double kSeconds = 5;
  const RECT gameClip{400, 300, 800, 600};
  TStartForm& tray = *zentaro.StartForm();
  zentaro.fmain()->checkMode(1);
  const ui::UniqueWindow game(CreateWindowExW(0, L"STATIC", L"Game", WS_POPUP | WS_VISIBLE, 300, 200, 600, 500, nullptr,
                                              nullptr, GetModuleHandleW(nullptr), nullptr));
  SetForegroundWindow(game.get());
  tray.LockKurzorClick();
  pumpFor(200);
  auto callsPerSecondWhileMoving = [&](bool gameClips) {
    const std::size_t before = tray.engine().clipCalls();
    const auto start = Clock::now();
    for (int i = 0; millisecondsSince(start) < kSeconds * 1000; ++i) {
      if (gameClips && !clipIs(gameClip)) ClipCursor(&gameClip);
      moveMouse({450 + (i * 37) % 300, 350 + (i * 23) % 200});
      pumpFor(20);
    }
    return static_cast<double>(tray.engine().clipCalls() - before) / kSeconds;
  };
  const double own = callsPerSecondWhileMoving(false);
  double stricter[2]{};
  for (const bool leave : {true, false}) {
    tray.engine().options().leaveStricterClips = leave;
    stricter[leave ? 0 : 1] = callsPerSecondWhileMoving(true);
  }
  std::printf(
      "ClipCursor calls per second while the pointer moves, locked to monitor 1: with its own clip %.1f; beside a "
      "game's stricter clip %.1f, replacing it at every step %.1f\n",
      own, stricter[0], stricter[1]);
  tray.engine().options().leaveStricterClips = true;
  tray.LockKurzorClick();
  ClipCursor(nullptr);
}

// Wine answers no CPU times for another process, so they are read from
// Linux's own record of the process whose command line names `folderName`
// (through Wine's Z: drive): user plus system time, in clock ticks of 10 ms.
double processCpuMs(const std::string& folderName) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &found);
  if (search == INVALID_HANDLE_VALUE) return -1;
  double ms = -1;
  auto readAll = [](const std::string& path) {
    std::string text;
    HANDLE file =
        CreateFileW(ui::wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got) text.append(buffer, got);
    CloseHandle(file);
    return text;
  };
  do {
    const std::string name = ui::narrow(found.cFileName);
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string folder = "Z:\\proc\\" + name + "\\";
    if (readAll(folder + "cmdline").find(folderName) == std::string::npos) continue;
    const std::string stat = readAll(folder + "stat");
    const std::size_t afterName = stat.rfind(')');
    if (afterName == std::string::npos) continue;
    // Fields 14 and 15 (utime, stime); the text after ")" starts at field 3.
    std::size_t at = afterName + 2;
    for (int field = 3; field < 14; ++field) at = stat.find(' ', at) + 1;
    char* end = nullptr;
    const double user = std::strtod(stat.c_str() + at, &end);
    const double system = std::strtod(end, nullptr);
    ms = (user + system) * 10.0;
    break;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return ms;
}

struct IdleFigures {
  double unlockedMs = 0;
  double lockedMs = 0;
  double residentMiB = 0;  // after start-up, before the lock
  bool locked = false;
};

double residentMiBOf(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  if (!GetProcessMemoryInfo(process, &counters, sizeof(counters))) return 0;
  return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

// The real Zentaro.exe with `settings` as its settings file: its memory once
// start-up is over, then `seconds` idle unlocked (when `unlockedToo`) and
// `seconds` idle locked to monitor 1 (by its lock shortcut): the CPU time
// it used in each.
IdleFigures idleRun(const std::string& settings, int seconds, bool unlockedToo) {
  wchar_t temp[MAX_PATH]{};
  GetTempPathW(MAX_PATH, temp);
  const std::string folder = ui::narrow(temp) + "zentaro-bench-cpu\\";
  CreateDirectoryW(ui::wide(folder).c_str(), nullptr);
  CopyFileW(ui::wide(folderOfThisProgram() + "Zentaro.exe").c_str(), ui::wide(folder + "Zentaro.exe").c_str(), FALSE);
  markNoticeSeen(folder);
  testfiles::writeFile(folder + settingsfile::kMainFile, settings);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  std::wstring commandLine = ui::wide("\"" + folder + "Zentaro.exe\"");
  CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, ui::wide(folder).c_str(), &startup,
                 &info);
  WaitForInputIdle(info.hProcess, 10000);
  HWND tray = nullptr;
  pumpUntil(
      [&] { return (tray = e2e::findProcessWindow(info.dwProcessId, "TStartForm")) && e2e::trayIconExists(tray); },
      20000);
  moveMouse({600, 400});
  Sleep(2000);  // start-up's own work is over
  IdleFigures figures;
  figures.residentMiB = residentMiBOf(info.hProcess);
  if (unlockedToo) {
    figures.unlockedMs = processCpuMs("zentaro-bench-cpu");
    Sleep(static_cast<DWORD>(seconds) * 1000);
    figures.unlockedMs = processCpuMs("zentaro-bench-cpu") - figures.unlockedMs;
  }

  const RECT monitor1{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  pressLockShortcut();
  figures.locked = pumpUntil([&] { return clipIs(monitor1); }, 5000) < 5000;
  Sleep(1000);
  figures.lockedMs = processCpuMs("zentaro-bench-cpu");
  Sleep(static_cast<DWORD>(seconds) * 1000);
  figures.lockedMs = processCpuMs("zentaro-bench-cpu") - figures.lockedMs;
  PostMessageW(tray, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  ClipCursor(nullptr);
  for (const char* file : {"Zentaro.exe", "Zentaroag.cfg", "Zentaro.cfg"}) DeleteFileW(ui::wide(folder + file).c_str());
  RemoveDirectoryW(ui::wide(folder).c_str());
  return figures;
}

// A list of `count` programs that are not running, each with its window.
std::string settingsWithList(int count) {
  std::string text = "[Config]\r\nstart=1\r\n\r\n";
  for (int row = 1; row <= count; ++row)
    text += "[Program" + std::to_string(row) + "]\r\npath=C:\\Games\\Game" + std::to_string(row) + "\\game" +
            std::to_string(row) + ".exe\r\nlock=window\r\n\r\n";
  return text;
}

// Idle CPU locked and unlocked with no list, then locked idle CPU and
// memory after start-up with 50 listed programs against none.
void benchmarkIdleCpu() {
  constexpr int kListRows = 50;
  const int seconds =
      std::getenv("ZENTARO_BENCH_IDLE_SECONDS") ? std::atoi(std::getenv("ZENTARO_BENCH_IDLE_SECONDS")) : 60;
  const IdleFigures none = idleRun(settingsWithList(0), seconds, true);
  std::printf("CPU time of Zentaro.exe over %d s idle: locked %.1f ms, unlocked %.1f ms, ratio %.2f%s\n", seconds,
              none.lockedMs, none.unlockedMs, none.unlockedMs > 0 ? none.lockedMs / none.unlockedMs : 0.0,
              none.locked ? "" : " (the shortcut did not lock)");
  const IdleFigures listed = idleRun(settingsWithList(kListRows), seconds, false);
  std::printf(
      "list of programs, %d rows against none: CPU over %d s locked and idle %.1f ms against %.1f ms (ratio %.2f); "
      "memory after start-up %.1f MiB against %.1f MiB%s\n",
      kListRows, seconds, listed.lockedMs, none.lockedMs, none.lockedMs > 0 ? listed.lockedMs / none.lockedMs : 0.0,
      listed.residentMiB, none.residentMiB, listed.locked ? "" : " (the shortcut did not lock)");
}

// A window of this program's own in front, for "Lock Window In Front": to
// the running Zentaro it is another program's window.
class FrontWindow {
 public:
  FrontWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ZentaroBenchFront";
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, L"ZentaroBenchFront", L"Bench window in front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200,
                              150, 640, 480, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~FrontWindow() { DestroyWindow(window_); }
  FrontWindow(const FrontWindow&) = delete;
  FrontWindow& operator=(const FrontWindow&) = delete;
  HWND handle() const noexcept { return window_; }
  RECT frame() const {
    RECT r{};
    GetWindowRect(window_, &r);
    return r;
  }

 private:
  HWND window_ = nullptr;
};

// Key press (SendInput) to the pointer held, for the lock shortcut and the
// two that choose as they lock, each pressed again to let go, in the same
// running Zentaro.exe. The bench's own window stays in front and answers
// Zentaro's questions about it while the time runs.
void benchmarkChoosingShortcuts() {
  constexpr int kPresses = 15;
  e2e::TempFolder folder("zentaro-bench-front");
  CopyFileW(ui::wide(folderOfThisProgram() + "Zentaro.exe").c_str(), ui::wide(folder.file("Zentaro.exe")).c_str(),
            FALSE);
  markNoticeSeen(folder.path());
  testfiles::writeFile(folder.file(settingsfile::kMainFile),
                       "[Config]\r\nstart=1\r\n\r\n[Options]\r\nHotKey1=Ctrl+Alt+F12\r\nHotKey5=Ctrl+Alt+F9\r\n"
                       "HotKey6=Ctrl+Alt+F10\r\n\r\n");
  FrontWindow front;
  e2e::ZentaroProcess running(folder.path(), e2e::ZentaroProcess::Launch::existingExe);
  HWND tray = nullptr;
  pumpUntil([&] { return (tray = running.waitForWindow("TStartForm")) && e2e::trayIconExists(tray); }, 20000);
  running.waitForInputIdle(5000);
  pumpFor(1000);
  const RECT monitor1{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  struct Shortcut {
    const char* name;
    WORD key;
    RECT held;
  };
  const Shortcut shortcuts[] = {{"lock shortcut (monitor 1)", VK_F12, monitor1},
                                {"Lock Window In Front", VK_F9, front.frame()},
                                {"Lock Monitor Under Pointer", VK_F10, monitor1}};
  double lockMedian = 0;
  for (const Shortcut& shortcut : shortcuts) {
    std::vector<double> latencies;
    for (int press = 0; press < kPresses; ++press) {
      SetForegroundWindow(front.handle());
      moveMouse({600, 400});
      pumpFor(60);
      const auto start = Clock::now();
      sendChord(ctrlAltChord(shortcut.key));
      pumpUntil([&] { return clipIs(shortcut.held); }, 3000);
      latencies.push_back(millisecondsSince(start));
      sendChord(ctrlAltChord(shortcut.key));
      pumpUntil([&] { return !clipIs(shortcut.held); }, 3000);
    }
    const double middle = median(latencies);
    if (shortcut.key == VK_F12) lockMedian = middle;
    std::printf("%s, key press to pointer held (median of %d): %.1f ms, max %.1f ms", shortcut.name, kPresses, middle,
                *std::max_element(latencies.begin(), latencies.end()));
    if (shortcut.key != VK_F12 && lockMedian > 0) std::printf("; %.2f x the lock shortcut's", middle / lockMedian);
    std::printf("\n");
  }
  PostMessageW(tray, WM_CLOSE, 0, 0);
  running.waitForExit(10000);
  ClipCursor(nullptr);
}

// Starts `exe` in `folder` with `arguments`, its output thrown away, and
// returns the milliseconds until `done` holds.
template <class Done>
double startAndTimeUntil(const std::string& folder, const char* exe, const char* arguments, Done done) {
  SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
  const ui::UniqueHandle nul(
      CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr));
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = nul.get();
  startup.hStdError = nul.get();
  PROCESS_INFORMATION info{};
  std::wstring commandLine = ui::wide("\"" + folder + exe + "\" " + arguments);
  const auto start = Clock::now();
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, ui::wide(folder).c_str(),
                      &startup, &info))
    return -1;
  double ms = -1;
  while (millisecondsSince(start) < 10000) {
    if (done(info.hProcess)) {
      ms = millisecondsSince(start);
      break;
    }
    Sleep(0);
  }
  WaitForSingleObject(info.hProcess, 10000);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return ms;
}

bool ended(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }

void benchmarkCommandLineToggle() {
  constexpr int kRuns = 15;
  e2e::TempFolder folder("zentaro-bench-command");
  for (const char* exe : {"Zentaro.exe", "DoNothing.exe", "LibrariesOnly.exe"})
    CopyFileW(ui::wide(folderOfThisProgram() + exe).c_str(), ui::wide(folder.file(exe)).c_str(), FALSE);
  markNoticeSeen(folder.path());

  e2e::ZentaroProcess running(folder.path(), e2e::ZentaroProcess::Launch::existingExe);
  const HWND tray = running.waitForWindow("TStartForm");
  while (tray && !e2e::trayIconExists(tray)) Sleep(10);
  running.waitForInputIdle(5000);
  startAndTimeUntil(folder.path(), "DoNothing.exe", "", ended);  // warm the file cache

  std::vector<double> toggleMs, toggleExitMs, nothingMs, usageMs, librariesMs;
  for (int run = 0; run < kRuns; ++run) {
    RECT before{};
    GetClipCursor(&before);
    const auto clipChanged = [&](HANDLE) {
      RECT now{};
      GetClipCursor(&now);
      return EqualRect(&now, &before) == FALSE;
    };
    toggleMs.push_back(startAndTimeUntil(folder.path(), "Zentaro.exe", "/toggle", clipChanged));
    toggleExitMs.push_back(startAndTimeUntil(folder.path(), "Zentaro.exe", "/toggle", ended));
    nothingMs.push_back(startAndTimeUntil(folder.path(), "DoNothing.exe", "", ended));
    usageMs.push_back(startAndTimeUntil(folder.path(), "Zentaro.exe", "/?", ended));
    librariesMs.push_back(startAndTimeUntil(folder.path(), "LibrariesOnly.exe", "", ended));
  }
  std::printf(
      "Zentaro.exe /toggle with a copy running (median of %d): start to clip changed %.1f ms (to its end "
      "%.1f ms); a program that does nothing, start to end %.1f ms; ratio %.2f\n",
      kRuns, median(toggleMs), median(toggleExitMs), median(nothingMs), median(toggleMs) / median(nothingMs));
  std::printf("  of which loading Zentaro.exe and its system libraries (\"Zentaro.exe /?\", start to end): %.1f ms\n",
              median(usageMs));
  std::printf(
      "  a program that loads the same system libraries and makes one message-only window, start to end: "
      "%.1f ms; Zentaro's ratio to it %.2f\n",
      median(librariesMs), median(toggleMs) / median(librariesMs));
  PostMessageW(tray, WM_CLOSE, 0, 0);
  running.waitForExit(10000);
  ClipCursor(nullptr);
}

}  // namespace

int main() {
  // Only the lock's reactions: ZENTARO_BENCH=lock; only those at the
  // system's window events: =events; only one part: =start, =command,
  // =front (the shortcuts that choose as they lock), =program or =list
  // (the list of programs' figures and the idle CPU), =clip (the clip calls
  // while idle and beside a game's clip).
  const char* only = std::getenv("ZENTARO_BENCH");
  const bool lockOnly = only && std::string(only) == "lock";
  if (only && std::string(only) == "events") {
    {
      InProcessZentaro zentaro;
      benchmarkWindowEvents(zentaro);
    }
    {
      InProcessZentaro zentaro;
      benchmarkListedSwitch(zentaro);
    }
    benchmarkRememberedProgram();
    DeleteFileW(ui::wide(AppFolder() + settingsfile::kMainFile).c_str());
    return 0;
  }
  if (only && std::string(only) == "list") {
    {
      InProcessZentaro zentaro;
      benchmarkListedSwitch(zentaro);
    }
    benchmarkIdleCpu();
    return 0;
  }
  if (only && std::string(only) == "command") {
    benchmarkCommandLineToggle();
    return 0;
  }
  if (only && std::string(only) == "front") {
    benchmarkChoosingShortcuts();
    return 0;
  }
  if (only && std::string(only) == "clip") {
    InProcessZentaro zentaro;
    benchmarkIdleClipCalls(zentaro);
    benchmarkStricterClipCalls(zentaro);
    return 0;
  }
  if (only && std::string(only) == "start") {
    benchmarkStartUp();
    return 0;
  }
  if (only && std::string(only) == "program") {
    benchmarkRememberedProgram();
    DeleteFileW(ui::wide(AppFolder() + settingsfile::kMainFile).c_str());
    return 0;
  }
  if (!lockOnly) {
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
  }
  {
    InProcessZentaro zentaro;
    benchmarkFreeKey(zentaro);
    benchmarkShortcutWithFreeKeyHook(zentaro);
  }
  {
    InProcessZentaro zentaro;
    benchmarkForeignReset(zentaro);
    benchmarkIdleClipCalls(zentaro);
    benchmarkStricterClipCalls(zentaro);
    benchmarkWindowEvents(zentaro);
  }
  {
    InProcessZentaro zentaro;
    benchmarkListedSwitch(zentaro);
  }
  benchmarkRememberedProgram();
  DeleteFileW(ui::wide(AppFolder() + settingsfile::kMainFile).c_str());
  benchmarkCommandLineToggle();
  benchmarkChoosingShortcuts();
  benchmarkIdleCpu();
  return 0;
}
