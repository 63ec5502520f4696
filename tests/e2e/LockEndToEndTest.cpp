// The whole program on the two-monitor display: first start, locking to each
// monitor and to a drawn area from the tray, and everything again after a
// restart.

#include <gtest/gtest.h>

#include "tests/e2e/TrayDriver.h"

using namespace e2e;

namespace {

constexpr RECT kMonitor1{0, 0, 1920, 1080};
constexpr RECT kMonitor2Right{1920, 0, 3200, 1024};
constexpr RECT kMonitor2Left{-1280, 0, 0, 1024};

class LockEndToEnd : public ::testing::Test {
 protected:
  void TearDown() override { ClipCursor(nullptr); }

  void lockAndExpect(HWND tray, const RECT& area) {
    ASSERT_TRUE(choose(tray, TrayItem::lockCursor));
    EXPECT_TRUE(waitUntil([&] { return clipIs(area); }, 3000))
        << "clip " << describe(currentClip()) << ", expected " << describe(area);
  }

  void unlock(HWND tray) {
    ASSERT_TRUE(choose(tray, TrayItem::lockCursor));
    EXPECT_TRUE(waitUntil([] { return clipIs(freeClip()); }, 3000)) << describe(currentClip());
  }

  void lockBothMonitorsAndRestart(const RECT& monitor2) {
    TempFolder folder;
    skipNotice(folder);
    {
      ZentaroProcess zentaro(folder.path());
      HWND tray = startTray(zentaro);
      lockAndExpect(tray, kMonitor1);
      unlock(tray);

      HWND settings = openSettings(zentaro, tray);
      clickAt(settings, SettingsWindowPlaces::monitor2());
      confirm(settings);
      lockAndExpect(tray, monitor2);
      exitFromMenu(zentaro, tray);
      EXPECT_TRUE(clipIs(freeClip())) << "the pointer is free once Zentaro has ended";
    }
    EXPECT_NE(readFile(folder.file("Zentaro.cfg")).find("start=2"), std::string::npos);
    ZentaroProcess again(folder.path(), ZentaroProcess::Launch::existingExe);
    HWND tray = startTray(again);
    lockAndExpect(tray, monitor2);
    exitFromMenu(again, tray);
  }
};

TEST_F(LockEndToEnd, FirstStartShowsTheNoticeAndStoresTheDefaults) {
  TempFolder folder;
  ZentaroProcess zentaro(folder.path());
  HWND notice = zentaro.waitForWindow("Tfmessage");
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(notice) != FALSE; }));
  EXPECT_EQ(readFile(folder.file("Zentaro.cfg")),
            "[Xy]\r\nx1=0\r\nx2=1920\r\ny1=0\r\ny2=1080\r\n\r\n[Config]\r\nstart=1\r\nmonitorid=" +
                testsupport::primaryScreenId() + "\r\n\r\n");

  HWND ok = findDescendant(notice, "Button", "OK");
  ASSERT_NE(ok, nullptr);
  clickClient(ok, 20, 10);
  ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(notice); }));
  EXPECT_EQ(readFile(folder.file("Zentaroag.cfg")), "[Options]\r\noptIkonAgain=0\r\n\r\n");

  HWND tray = startTray(zentaro);
  exitFromMenu(zentaro, tray);
  const std::string settings = readFile(folder.file("Zentaro.cfg"));
  EXPECT_NE(settings.find("load=0"), std::string::npos) << "no autostart entry exists, so none is claimed\n"
                                                        << settings;
}

TEST_F(LockEndToEnd, LocksToEachMonitorFromTheTrayAndAgainAfterARestart) { lockBothMonitorsAndRestart(kMonitor2Right); }

// Runs only with monitor 2 placed left of monitor 1 (see scripts/test.sh).
TEST_F(LockEndToEnd, LeftArrangementLocksToEachMonitorFromTheTray) { lockBothMonitorsAndRestart(kMonitor2Left); }

TEST_F(LockEndToEnd, AreaDrawnOnTheOverlayIsLockedAndRemembered) {
  TempFolder folder;
  skipNotice(folder);
  {
    ZentaroProcess zentaro(folder.path());
    HWND tray = startTray(zentaro);
    HWND settings = openSettings(zentaro, tray);
    clickAt(settings, SettingsWindowPlaces::userDefined());
    clickAt(settings, SettingsWindowPlaces::setArea());
    HWND overlay = zentaro.waitForWindow("TfGrab");
    ASSERT_TRUE(waitUntil([&] { return overlay && IsWindowVisible(overlay); }));

    // Up and to the left: the area still comes out left < right, top < bottom.
    auto mouse = [](DWORD flags, POINT at) {
      mouseAt(flags, at);
      Sleep(50);  // lets the overlay see each step as its own move
    };
    mouse(MOUSEEVENTF_LEFTDOWN, {500, 400});
    mouse(MOUSEEVENTF_MOVE, {300, 200});
    mouse(MOUSEEVENTF_MOVE, {100, 50});
    mouse(MOUSEEVENTF_LEFTUP, {100, 50});
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(overlay); })) << "the release did not close the overlay";

    EXPECT_EQ(windowText(editOf(settings, 0)), "100");
    EXPECT_EQ(windowText(editOf(settings, 1)), "500");
    EXPECT_EQ(windowText(editOf(settings, 2)), "50");
    EXPECT_EQ(windowText(editOf(settings, 3)), "400");
    confirm(settings);
    lockAndExpect(tray, RECT{100, 50, 500, 400});
    exitFromMenu(zentaro, tray);
  }
  ZentaroProcess again(folder.path(), ZentaroProcess::Launch::existingExe);
  HWND tray = startTray(again);
  lockAndExpect(tray, RECT{100, 50, 500, 400});
  exitFromMenu(again, tray);
}

}  // namespace
