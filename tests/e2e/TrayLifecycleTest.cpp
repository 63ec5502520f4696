// Zentaro.exe started for real in an empty folder: its hidden tray form
// appears with the tray icon, and "Exit" from the tray menu ends it cleanly.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/TrayDriver.h"

using namespace e2e;

namespace {

HWND waitForMenuWindow() {
  HWND menu = nullptr;
  waitUntil([&] { return (menu = FindWindowW(L"#32768", nullptr)) != nullptr && IsWindowVisible(menu); }, 5000);
  return menu;
}

TEST(TrayLifecycle, StartsHiddenWithTrayIconAndExitFromTheMenuEndsIt) {
  TempFolder folder;
  ZentaroProcess zentaro(folder.path());
  const HWND tray = zentaro.waitForWindow("TStartForm");
  ASSERT_NE(tray, nullptr) << "no TStartForm window";
  EXPECT_FALSE(IsWindowVisible(tray));
  wchar_t caption[32]{};
  GetWindowTextW(tray, caption, static_cast<int>(std::size(caption)));
  EXPECT_STREQ(caption, L"Zentaro");
  ASSERT_TRUE(waitUntil([&] { return trayIconExists(tray); })) << "tray icon missing";

  // The shell reports a right-button release on the icon.
  SetCursorPos(400, 300);
  PostMessageW(tray, kTrayCallbackMessage, 0, WM_RBUTTONUP);
  const HWND menuWindow = waitForMenuWindow();
  ASSERT_NE(menuWindow, nullptr) << "the tray menu did not open";
  // "Exit" is the menu's last item. Menus live in their own process here,
  // so the test clicks where a user would: just above the bottom edge.
  RECT menuRect{};
  GetWindowRect(menuWindow, &menuRect);
  clickScreen({(menuRect.left + menuRect.right) / 2, menuRect.bottom - 8});

  ASSERT_TRUE(zentaro.waitForExit(10000)) << "Zentaro still runs after Exit";
  EXPECT_EQ(zentaro.exitCode(), 0u);
  EXPECT_FALSE(trayIconExists(tray));
}

TEST(TrayLifecycle, CloseRequestFromOutsideEndsItLikeExit) {
  TempFolder folder;
  ZentaroProcess zentaro(folder.path());
  const HWND tray = zentaro.waitForWindow("TStartForm");
  ASSERT_NE(tray, nullptr);
  ASSERT_TRUE(waitUntil([&] { return trayIconExists(tray); }));

  PostMessageW(tray, WM_CLOSE, 0, 0);
  ASSERT_TRUE(zentaro.waitForExit(10000));
  EXPECT_EQ(zentaro.exitCode(), 0u);
  EXPECT_FALSE(trayIconExists(tray));
}

bool removeIcon(HWND tray) {
  NOTIFYICONDATAW data{};
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = tray;
  return Shell_NotifyIconW(NIM_DELETE, &data) != FALSE;
}

// Any program may send "TaskbarCreated", not only a taskbar that restarted.
// Zentaro finds its icon still there: no retry starts (it would put an icon
// the shell lost back within a second, and after a minute show a box saying
// the icon cannot be shown), and the icon still goes with the program. A
// shell that really lost the icon gets it back at the next one.
TEST(TrayLifecycle, ATaskbarCreatedThatNoTaskbarSentLeavesTheIconAndStartsNoRetry) {
  // Longer than two of the retry's one-second intervals.
  constexpr int kWatchMs = 2500;
  const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  StartedZentaro zentaro;
  const HWND tray = zentaro.tray;
  ASSERT_TRUE(PostMessageW(tray, taskbarCreated, 0, 0));
  const bool boxShown = waitUntil([&] { return zentaro.process.waitForWindow("#32770", 0) != nullptr; }, kWatchMs);
  EXPECT_FALSE(boxShown) << "a box shows";
  EXPECT_TRUE(trayIconExists(tray));

  ASSERT_TRUE(removeIcon(tray));
  EXPECT_FALSE(waitUntil([&] { return trayIconExists(tray); }, kWatchMs)) << "a retry put the icon back";

  ASSERT_TRUE(PostMessageW(tray, taskbarCreated, 0, 0));
  EXPECT_TRUE(waitUntil([&] { return trayIconExists(tray); }, 3000)) << "the lost icon did not come back";
  exitFromMenu(zentaro.process, tray);
  EXPECT_EQ(zentaro.process.exitCode(), 0u);
  EXPECT_FALSE(trayIconExists(tray)) << "the icon stayed behind the program";
}

}  // namespace
