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

}  // namespace
