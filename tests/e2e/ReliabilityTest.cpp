// Zentaro under stress: a settings file it cannot write, kills in the middle
// of saving, and many openings of its windows without growing.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <cstdio>
#include <random>

#include "tests/e2e/TrayDriver.h"
#include "ui/WideText.h"

using namespace e2e;

namespace {

struct ErrorBox {
  HWND window = nullptr;
  std::string text;
};

BOOL CALLBACK findErrorBox(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<std::pair<DWORD, HWND>*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->first || className(window) != "#32770" || !IsWindowVisible(window)) return TRUE;
  search->second = window;
  return FALSE;
}

// The application's error box of a process: a dialog captioned "Zentaro".
ErrorBox waitForErrorBox(DWORD process, int timeoutMs = 10000) {
  std::pair<DWORD, HWND> search{process, nullptr};
  waitUntil(
      [&] {
        search.second = nullptr;
        EnumWindows(findErrorBox, reinterpret_cast<LPARAM>(&search));
        return search.second != nullptr;
      },
      timeoutMs);
  ErrorBox box{search.second, {}};
  if (box.window) {
    EXPECT_EQ(windowText(box.window), "Zentaro");
    box.text = windowText(GetDlgItem(box.window, 0xFFFF));
  }
  return box;
}

void dismiss(const ErrorBox& box) {
  PostMessageW(box.window, WM_COMMAND, IDOK, 0);
  waitUntil([&] { return !IsWindow(box.window) || !IsWindowVisible(box.window); }, 5000);
}

PROCESS_MEMORY_COUNTERS memoryOf(const ZentaroProcess& zentaro) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, zentaro.id());
  GetProcessMemoryInfo(process, &counters, sizeof(counters));
  CloseHandle(process);
  return counters;
}

bool settingsComplete(const std::string& text) {
  for (const char* key : {"[Xy]\r\n", "x1=", "x2=", "y1=", "y2=", "[Config]\r\n", "start="})
    if (text.find(key) == std::string::npos) return false;
  return true;
}

// Exit from the tray menu, with the pointer where the menu opens.
void chooseExit(HWND tray) {
  SetCursorPos(600, 400);
  PostMessageW(tray, kTrayCallbackMessage, 0, WM_RBUTTONUP);
  ASSERT_TRUE(waitUntil([] { return visibleMenu() != nullptr; }, 5000));
  sendKey(VK_UP);
  sendKey(VK_RETURN);
}

// Another program holds the file open without sharing it.
ui::UniqueHandle holdFile(const std::string& path) {
  return ui::UniqueHandle(
      CreateFileW(ui::wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

TEST(Reliability, AnUnwritableSettingsFileIsReportedOnceAndExitStillWorks) {
  TempFolder folder;
  skipNotice(folder);
  const std::string settings = folder.file("Zentaro.cfg");
  const std::string stored = "[Config]\r\nstart=2\r\n\r\n";
  writeFile(settings, stored);
  {
    // Held from start-up: reported once, and what could not be read is not
    // written over, at exit neither.
    ui::UniqueHandle locker = holdFile(settings);
    ASSERT_TRUE(locker);
    ZentaroProcess zentaro(folder.path());
    const ErrorBox atStart = waitForErrorBox(zentaro.id());
    ASSERT_NE(atStart.window, nullptr) << "no error box at start-up";
    EXPECT_NE(atStart.text.find("Zentaro.cfg"), std::string::npos) << atStart.text;
    HWND settingsWindow = zentaro.waitForWindow("Tfmain");
    EXPECT_FALSE(IsWindowVisible(settingsWindow)) << "the settings window covers the box";
    dismiss(atStart);
    HWND tray = startTray(zentaro);
    EXPECT_EQ(waitForErrorBox(zentaro.id(), 500).window, nullptr) << "start-up reports the file once";
    EXPECT_FALSE(IsWindowVisible(settingsWindow)) << "start-up shows the settings window";
    locker.reset();
    chooseExit(tray);
    EXPECT_TRUE(zentaro.waitForExit(10000)) << "Exit ends the program";
    EXPECT_EQ(readFile(settings), stored) << "defaults were written over settings that could not be read";
  }
  // Held only at exit: the failed save is reported, and Exit still ends it.
  ZentaroProcess zentaro(folder.path(), ZentaroProcess::Launch::existingExe);
  HWND tray = startTray(zentaro);
  // Held once start-up is over: the settings window and the shortcuts have
  // read the file.
  ASSERT_TRUE(waitForStartUp(zentaro));
  const std::string afterStart = readFile(settings);
  EXPECT_NE(afterStart.find("start=2"), std::string::npos) << afterStart;
  ui::UniqueHandle locker = holdFile(settings);
  ASSERT_TRUE(locker);
  chooseExit(tray);
  const ErrorBox atExit = waitForErrorBox(zentaro.id());
  ASSERT_NE(atExit.window, nullptr) << "the failed save at exit is reported";
  dismiss(atExit);
  EXPECT_TRUE(zentaro.waitForExit(10000)) << "Exit must end the program even so";
  locker.reset();
  EXPECT_EQ(readFile(settings), afterStart);
}

TEST(Reliability, SettingsSurviveAKillAtAnyMomentOfASave) {
  TempFolder folder;
  skipNotice(folder);
  std::mt19937 random(20261215);
  bool copied = false;
  for (int round = 0; round < 12; ++round) {
    ZentaroProcess zentaro(folder.path(),
                           copied ? ZentaroProcess::Launch::existingExe : ZentaroProcess::Launch::copyExe);
    copied = true;
    HWND tray = zentaro.waitForWindow("TStartForm");
    ASSERT_NE(tray, nullptr);
    HWND settings = zentaro.waitForWindow("Tfmain");
    ASSERT_TRUE(waitUntil([&] { return settingsComplete(readFile(folder.file("Zentaro.cfg"))); }));
    // Every close of the settings window rewrites the file: keep it saving
    // and end the process somewhere in the middle.
    const DWORD deadline = GetTickCount() + std::uniform_int_distribution<DWORD>(0, 300)(random);
    while (GetTickCount() < deadline) {
      PostMessageW(tray, kTrayCallbackMessage, 0, WM_LBUTTONDOWN);
      PostMessageW(settings, WM_CLOSE, 0, 0);
      Sleep(1);
    }
    zentaro.kill(9);
    ASSERT_TRUE(zentaro.waitForExit(5000));
    const std::string text = readFile(folder.file("Zentaro.cfg"));
    ASSERT_TRUE(settingsComplete(text)) << "round " << round << ":\n" << text;
  }
}

// Prints what `what` did to the resident and the committed memory, and
// expects each to have grown by less than `limit` bytes.
void expectGrowthBelow(const char* what, const PROCESS_MEMORY_COUNTERS& before, const PROCESS_MEMORY_COUNTERS& after,
                       double limit) {
  const double mib = 1024.0 * 1024.0;
  std::printf("%s: resident %.1f -> %.1f MiB, committed %.1f -> %.1f MiB\n", what, before.WorkingSetSize / mib,
              after.WorkingSetSize / mib, before.PagefileUsage / mib, after.PagefileUsage / mib);
  EXPECT_LT(static_cast<double>(after.WorkingSetSize) - before.WorkingSetSize, limit) << what;
  EXPECT_LT(static_cast<double>(after.PagefileUsage) - before.PagefileUsage, limit) << what;
}

TEST(Reliability, HundredSettingsOpeningsAndTwentyGrabsDoNotGrow) {
  TempFolder folder;
  skipNotice(folder);
  ZentaroProcess zentaro(folder.path());
  HWND tray = zentaro.waitForWindow("TStartForm");
  HWND settings = zentaro.waitForWindow("Tfmain");
  ASSERT_TRUE(tray && settings);

  auto closeSettings = [&] {
    PostMessageW(settings, WM_CLOSE, 0, 0);
    return waitUntil([&] { return !IsWindowVisible(settings); });
  };
  // Closing without OK leaves the area unconfirmed, so the lock engine's one
  // step after start-up (125 ms in) shows the window again: let that happen
  // before counting anything.
  PostMessageW(tray, kTrayCallbackMessage, 0, WM_LBUTTONDOWN);
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(settings) != FALSE; }));
  PostMessageW(settings, WM_CLOSE, 0, 0);
  waitUntil([&] { return !IsWindowVisible(settings); }, 1000);
  if (waitUntil([&] { return IsWindowVisible(settings) != FALSE; }, 1000)) {
    ASSERT_TRUE(closeSettings());
  }
  auto openAndClose = [&] {
    PostMessageW(tray, kTrayCallbackMessage, 0, WM_LBUTTONDOWN);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(settings) != FALSE; }));
    ASSERT_TRUE(closeSettings()) << "open and close";
  };
  auto grab = [&] {
    PostMessageW(tray, kTrayCallbackMessage, 0, WM_LBUTTONDOWN);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(settings) != FALSE; }));
    HWND overlay = zentaro.waitForWindow("TfGrab");
    // On a loaded machine a click can reach the window before it takes
    // input; the overlay's showing is what counts, so click until it does.
    bool shown = false;
    for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
      clickAt(settings, SettingsWindowPlaces::setArea());
      shown = waitUntil([&] { return overlay && IsWindowVisible(overlay); }, 4000);
    }
    ASSERT_TRUE(shown);
    clickScreen({700, 500});
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(overlay); }));
    ASSERT_TRUE(closeSettings()) << "close after a grab";
  };
  // Warm up first, so caches and first-use allocations are not counted.
  for (int i = 0; i < 5; ++i) openAndClose();
  grab();
  const double mib = 1024.0 * 1024.0;
  const PROCESS_MEMORY_COUNTERS before = memoryOf(zentaro);
  for (int i = 0; i < 100; ++i) openAndClose();
  const PROCESS_MEMORY_COUNTERS afterOpenings = memoryOf(zentaro);
  expectGrowthBelow("100 openings", before, afterOpenings, 4 * mib);

  // Wine keeps screen-sized drawing surfaces of the overlay (3200 x 1080 x
  // 4 bytes, about 13 MiB each) in its own heap for a while after it hides:
  // read after each of 60 grabs, the process moved between its start and up
  // to three such pictures more, for 10 to 15 grabs at a time, and came back
  // with no upward trend; under load it held two for five grabs in a row.
  // So up to three pictures are Wine's. A picture leaked by every grab would
  // add twenty in 20 grabs, one leaked by every fourth grab five: allow
  // under four.
  const double picture = 3200.0 * 1080.0 * 4.0;
  for (int i = 0; i < 20; ++i) grab();
  const PROCESS_MEMORY_COUNTERS afterGrabs = memoryOf(zentaro);
  expectGrowthBelow("20 grabs", afterOpenings, afterGrabs, 3.9 * picture);
  PostMessageW(tray, WM_CLOSE, 0, 0);
  EXPECT_TRUE(zentaro.waitForExit(10000));
}

}  // namespace
