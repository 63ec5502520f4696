// The real program against other programs: a clip another program cleared
// is back at the next mouse move, and "Only while it is in front" is kept
// over a restart and lets the pointer go while another program is in front.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/OtherProgram.h"
#include "tests/e2e/SampleProgram.h"
#include "tests/e2e/TargetWindow.h"
#include "tests/e2e/TrayDriver.h"

using namespace e2e;
using testsupport::moveMouse;
using testsupport::OtherProgram;

namespace {

// RECT edges on the right and bottom are exclusive, so the last pixel inside is 1919,1079.
constexpr RECT kMonitor1{0, 0, 1920, 1080};

class LockRestoreEndToEnd : public ::testing::Test {
 protected:
  // The clip belongs to the whole desktop, not to one test, and TearDown also runs after a failed
  // ASSERT has left the test body early.
  void TearDown() override { ClipCursor(nullptr); }
};

TEST_F(LockRestoreEndToEnd, AClipAnotherProgramClearedIsBackAtTheNextMouseMove) {
  StartedZentaro started;
  ZentaroProcess& zentaro = started.process;
  HWND tray = started.tray;
  ASSERT_TRUE(choose(tray, TrayItem::lockCursor));
  ASSERT_TRUE(waitUntil([] { return clipIs(kMonitor1); }, 3000)) << describe(currentClip());

  // Repeated so that a lock which restores its clip only once would fail in the second round.
  for (int round = 0; round < 3; ++round) {
    ClipCursor(nullptr);
    const auto start = std::chrono::steady_clock::now();
    // x = 2500 lies beyond the right edge at 1920, so the pointer ends up inside the monitor only
    // if the clip is put back; PtInRect below checks that as well as the clip itself.
    moveMouse({2500, 600});
    EXPECT_TRUE(waitUntil([] { return clipIs(kMonitor1); }, 2000)) << describe(currentClip());
    std::printf("[ figure ] foreign reset, move to clip back: %.1f ms\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    POINT at{};
    GetCursorPos(&at);
    EXPECT_TRUE(PtInRect(&kMonitor1, at)) << at.x << "," << at.y;
  }
  exitFromMenu(zentaro, tray);
}

TEST_F(LockRestoreEndToEnd, OnlyWhileInFrontIsKeptOverARestartAndFreesThePointerForAnotherProgram) {
  TempFolder folder;
  skipNotice(folder);
  {
    // The folder outlives this block while the first run ends inside it, so the setting can reach
    // the second run only through Zentaro.cfg.
    ZentaroProcess zentaro(folder.path());
    HWND tray = startTray(zentaro);
    HWND settings = openSettings(zentaro, tray);
    clickAt(settings, SettingsWindowPlaces::at(216 + 10, 296 + 8));  // "Only while it is in front"
    confirm(settings);
    EXPECT_NE(readFile(folder.file("Zentaro.cfg")).find("front=1"), std::string::npos)
        << readFile(folder.file("Zentaro.cfg"));
    exitFromMenu(zentaro, tray);
  }

  TargetWindow target({300, 200, 900, 700}, "Front target");
  // This run never clicks "Only while it is in front" again: the freed clip checked further down
  // depends on the value saved by the first run.
  ZentaroProcess zentaro(folder.path(), ZentaroProcess::Launch::existingExe);
  HWND tray = startTray(zentaro);
  HWND settings = openSettings(zentaro, tray);
  clickAt(settings, SettingsWindowPlaces::at(56 + 10, 252 + 8));   // "Windows application"
  clickAt(settings, SettingsWindowPlaces::at(56 + 60, 292 + 12));  // "Select application"
  HWND picker = zentaro.waitForWindow("TFselectWindow");
  FoundTile tile;
  // The lambda stores each search result in tile, so the tile that ended the wait is the one
  // clicked below.
  ASSERT_TRUE(waitUntil([&] { return (tile = findTile(picker, " FRONT TARGET")).tile != nullptr; }));
  const RECT imageArea = revealedTile(tile);
  clickScreen({imageArea.left + 5, imageArea.top + 5});
  ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(picker); }));
  confirm(settings);
  ASSERT_TRUE(bringToFront(target.handle())) << "in front: " << className(GetForegroundWindow());
  ASSERT_TRUE(choose(tray, TrayItem::lockCursor));
  // The tray menu took the front.
  ASSERT_TRUE(bringToFront(target.handle())) << "in front: " << className(GetForegroundWindow());
  const RECT area{300, 200, 900, 700};
  EXPECT_TRUE(waitUntil([&] { return clipIs(area); }, 3000)) << describe(currentClip());

  {
    // Notepad lives until the end of this block, so the clip returns below because the target
    // regains the front, not because Notepad ended.
    const OtherProgram notepad;
    ASSERT_NE(notepad.window(), nullptr) << notepad.whyNoWindow();
    EXPECT_TRUE(waitUntil(
        [&] {
          // Compares processes rather than window handles, so any window of Notepad counts; with
          // no foreground window owner stays 0 and the wait goes on.
          DWORD owner = 0;
          GetWindowThreadProcessId(GetForegroundWindow(), &owner);
          return owner == notepad.processId();
        },
        10000))
        << "Notepad came to the front";
    EXPECT_TRUE(waitUntil([] { return clipIs(freeClip()); }, 2000)) << describe(currentClip());

    ASSERT_TRUE(bringToFront(target.handle())) << "in front: " << className(GetForegroundWindow());
    EXPECT_TRUE(waitUntil([&] { return clipIs(area); }, 2000)) << describe(currentClip());
  }
  exitFromMenu(zentaro, tray);
}

}  // namespace
