// A remembered program end to end: the real Zentaro and a program of ours
// that the tests close and start again. Remembered through the settings
// window, its new window is held without a click, also after Zentaro itself
// restarted with "Lock at start-up", and so is an untitled or tool window;
// with "Only while it is in front" the pointer goes free for Wine's Notepad
// and back to the program; "Lock to its monitor" holds whichever monitor
// shows the program; and a file without the new keys stays as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "tests/OtherProgram.h"
#include "tests/e2e/SampleProgram.h"
#include "tests/e2e/TargetWindow.h"
#include "tests/e2e/TrayDriver.h"
#include "ui/WideText.h"

using namespace e2e;
using testsupport::OtherProgram;

namespace {

constexpr RECT kMonitor1{0, 0, 1920, 1080};
// Two timer steps of 125 ms, with room for a loaded machine.
constexpr int kTwoStepsMs = 400;

// The same file by another spelling: another letter case and a detour
// through a subfolder, as a shortcut or a launcher may name it.
std::string sampleExeOtherSpelling() { return buildFolder() + "tests\\..\\SAMPLEPROGRAM.EXE"; }

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

bool fileHas(const TempFolder& folder, const std::string& line) {
  return lower(readFile(folder.file("Zentaro.cfg"))).find(lower(line)) != std::string::npos;
}

// Another program's window comes to the front as a user brings it: by a
// click on it (the system lets no third program hand the front around).
void clickToFront(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  clickScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == window; }, 5000)) << "it came to the front";
}

// Settings that remember the sample program, as the settings window and
// the tray store them.
void rememberInFile(const TempFolder& folder, const std::string& options) {
  skipNotice(folder);
  writeFile(folder.file("Zentaro.cfg"),
            "[Config]\r\nstart=3\r\nprogram=" + sampleExe() + "\r\nlockatstart=1\r\n" + options + "\r\n");
}

class RememberedProgramEndToEnd : public ::testing::Test {
 protected:
  void TearDown() override { ClipCursor(nullptr); }

  // Picks the window titled `tileTitle` in the picker.
  static void pick(ZentaroProcess& zentaro, HWND settings, const char* tileTitle) {
    ASSERT_NE(pickInSettings(zentaro, settings, tileTitle).tile, nullptr) << tileTitle;
  }
};

TEST_F(RememberedProgramEndToEnd, ItsNewWindowIsHeldWithoutAClickAfterARestartOfTheProgramOrOfZentaro) {
  TempFolder folder;
  skipNotice(folder);
  const RECT first{300, 200, 900, 700};
  const RECT second{400, 250, 1000, 750};
  auto game = std::make_unique<SampleProgram>(sampleExe(), "Sample game", first, folder.path());
  ASSERT_NE(game->window(), nullptr) << "SampleProgram did not start";
  {
    ZentaroProcess zentaro(folder.path());
    HWND tray = startTray(zentaro);
    HWND settings = openSettings(zentaro, tray);
    pick(zentaro, settings, " SAMPLE GAME");
    clickAt(settings, SettingsWindowPlaces::at(216 + 10, 322 + 8));  // "Remember the program"
    confirm(settings);
    EXPECT_TRUE(fileHas(folder, "start=3")) << readFile(folder.file("Zentaro.cfg"));
    EXPECT_TRUE(fileHas(folder, "program=")) << readFile(folder.file("Zentaro.cfg"));
    EXPECT_TRUE(fileHas(folder, "SampleProgram.exe")) << readFile(folder.file("Zentaro.cfg"));

    ASSERT_TRUE(choose(tray, TrayItem::lockCursor));
    EXPECT_TRUE(waitUntil([&] { return clipIs(first); }, 3000)) << describe(currentClip());

    game->close();
    EXPECT_TRUE(waitUntil([] { return clipIs(freeClip()); }, 1000)) << "waiting, the pointer is free";

    game = std::make_unique<SampleProgram>(sampleExeOtherSpelling(), "Sample game again", second, folder.path());
    ASSERT_NE(game->window(), nullptr);
    const auto shown = std::chrono::steady_clock::now();
    EXPECT_TRUE(waitUntil([&] { return clipIs(second); }, kTwoStepsMs)) << describe(currentClip());
    std::printf("[ figure ] remembered program's window found to pointer held: %.1f ms\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - shown).count());

    ASSERT_TRUE(choose(tray, TrayItem::lockAtStartup));
    exitFromMenu(zentaro, tray);
  }
  EXPECT_TRUE(fileHas(folder, "start=3")) << "the tray's save keeps the remembered window mode";
  EXPECT_TRUE(fileHas(folder, "lockatstart=1")) << readFile(folder.file("Zentaro.cfg"));
  ClipCursor(nullptr);

  ZentaroProcess zentaro(folder.path(), ZentaroProcess::Launch::existingExe);
  HWND tray = startTray(zentaro);
  EXPECT_TRUE(waitUntil([&] { return clipIs(second); }, 3000)) << "held from start-up: " << describe(currentClip());
  exitFromMenu(zentaro, tray);
}

// The picker lists a program's windows of any style, and the lock finds them
// again by the same rules: an untitled window, and a tool window, of a
// remembered program are held again after the program restarts.
TEST_F(RememberedProgramEndToEnd, ItsUntitledOrToolWindowIsHeldAgainAfterTheProgramRestarts) {
  TempFolder folder;
  rememberInFile(folder, "");
  ZentaroProcess zentaro(folder.path());
  HWND tray = startTray(zentaro);
  struct Run {
    const char* what;
    const char* title;
    SampleStyle style;
    RECT at;
  };
  const Run runs[] = {
      {"untitled", "", {}, {300, 200, 900, 700}},
      {"untitled, started again", "", {}, {400, 250, 1000, 750}},
      {"a tool window", "Palette", {.tool = true}, {500, 300, 900, 600}},
      {"an untitled tool window", "", {.tool = true}, {200, 150, 700, 500}},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.what);
    SampleProgram game(sampleExe(), run.title, run.at, folder.path(), run.style);
    ASSERT_NE(game.window(), nullptr) << "exit code " << game.exitCode();
    EXPECT_TRUE(waitUntil([&] { return clipIs(run.at); }, 3000)) << describe(currentClip());
    game.close();
    EXPECT_TRUE(waitUntil([] { return clipIs(freeClip()); }, 1000)) << "waiting, the pointer is free";
  }
  exitFromMenu(zentaro, tray);
}

// A program just started comes to the front by itself.
bool cameToFront(const OtherProgram& program) {
  return waitUntil(
      [&] {
        DWORD owner = 0;
        GetWindowThreadProcessId(GetForegroundWindow(), &owner);
        return owner == program.processId();
      },
      10000);
}

TEST_F(RememberedProgramEndToEnd, OnlyWhileInFrontHoldsTheProgramWheneverItIsInFrontAcrossItsRestart) {
  TempFolder folder;
  rememberInFile(folder, "front=1\r\n");
  const RECT area{300, 200, 900, 700};
  auto game = std::make_unique<SampleProgram>(sampleExe(), "Sample game", area, folder.path());
  ZentaroProcess zentaro(folder.path());
  HWND tray = startTray(zentaro);
  clickToFront(game->window());
  EXPECT_TRUE(waitUntil([&] { return clipIs(area); }, 3000)) << describe(currentClip());
  {
    const OtherProgram notepad;
    ASSERT_NE(notepad.window(), nullptr) << notepad.whyNoWindow();
    ASSERT_TRUE(cameToFront(notepad));
    EXPECT_TRUE(waitUntil([] { return clipIs(freeClip()); }, 2000)) << describe(currentClip());
    notepad.place({1200, 100, 1800, 600});  // clear of the game, which a click brings back
    clickToFront(game->window());
    EXPECT_TRUE(waitUntil([&] { return clipIs(area); }, 2000)) << describe(currentClip());
  }

  game->close();
  const RECT again{500, 300, 1100, 800};
  game = std::make_unique<SampleProgram>(sampleExe(), "Sample game", again, folder.path());
  clickToFront(game->window());
  EXPECT_TRUE(waitUntil([&] { return clipIs(again); }, 2000)) << describe(currentClip());
  const OtherProgram notepad;
  ASSERT_TRUE(cameToFront(notepad));
  EXPECT_TRUE(waitUntil([] { return clipIs(freeClip()); }, 2000)) << describe(currentClip());
  exitFromMenu(zentaro, tray);
}

// The monitor that shows most of the window is held, and a held left button
// does not let the pointer out of it.
void holdTheMonitorOfTheWindow() {
  TempFolder folder;
  rememberInFile(folder, "targetmonitor=1\r\n");
  SampleProgram game(sampleExe(), "Sample game", {300, 200, 900, 700}, folder.path());
  ZentaroProcess zentaro(folder.path());
  HWND tray = startTray(zentaro);
  EXPECT_TRUE(waitUntil([] { return clipIs(kMonitor1); }, 3000)) << describe(currentClip());

  const RECT m2 = secondMonitor();
  ASSERT_GT(m2.right - m2.left, 0) << "two monitors";
  // Mostly on monitor 2, a little still on monitor 1 where monitor 2 adjoins it.
  const int overlap = m2.left >= kMonitor1.right ? m2.left - 100 : m2.right - 400;
  game.place({overlap, m2.top + 100, overlap + 500, m2.top + 500});
  EXPECT_TRUE(waitUntil([&] { return clipIs(m2); }, kTwoStepsMs)) << describe(currentClip());

  mouseAt(MOUSEEVENTF_LEFTDOWN, {(m2.left + m2.right) / 2, m2.top + 50});
  testsupport::pumpFor(300);
  EXPECT_TRUE(clipIs(m2)) << "a held button keeps the monitor: " << describe(currentClip());
  mouseAt(MOUSEEVENTF_LEFTUP, {(m2.left + m2.right) / 2, m2.top + 50});

  game.place({300, 200, 900, 700});
  EXPECT_TRUE(waitUntil([] { return clipIs(kMonitor1); }, kTwoStepsMs)) << describe(currentClip());
  exitFromMenu(zentaro, tray);
}

TEST_F(RememberedProgramEndToEnd, LockToItsMonitorFollowsTheWindowToMonitorTwoAndBack) { holdTheMonitorOfTheWindow(); }

// Runs only with monitor 2 placed left of monitor 1 (see scripts/test.sh).
TEST_F(RememberedProgramEndToEnd, LeftArrangementLockToItsMonitorFollowsTheWindowToMonitorTwoAndBack) {
  holdTheMonitorOfTheWindow();
}

// With the new options off, an open, OK and exit leave the file exactly as
// the program before them wrote it.
TEST_F(RememberedProgramEndToEnd, AFileWithoutTheNewKeysStaysAsItWasByteForByte) {
  TempFolder folder;
  skipNotice(folder);
  {
    ZentaroProcess zentaro(folder.path());
    exitFromMenu(zentaro, startTray(zentaro));
  }
  const std::string before = readFile(folder.file("Zentaro.cfg"));
  ASSERT_FALSE(before.empty());
  {
    ZentaroProcess zentaro(folder.path(), ZentaroProcess::Launch::existingExe);
    HWND tray = startTray(zentaro);
    confirm(openSettings(zentaro, tray));
    exitFromMenu(zentaro, tray);
  }
  EXPECT_EQ(readFile(folder.file("Zentaro.cfg")), before);
  for (const char* key : {"program", "targetmonitor", "lockatstart"}) EXPECT_FALSE(fileHas(folder, key)) << key;
}

}  // namespace
