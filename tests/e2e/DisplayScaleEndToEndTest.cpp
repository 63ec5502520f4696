// The real Zentaro.exe at the display's scale: it runs per-monitor aware,
// and every one of its windows is its designed size scaled to the display.

#include <gtest/gtest.h>

#include "tests/e2e/TrayDriver.h"

using namespace e2e;
using testsupport::px;

namespace {

// Looked up at run time: the calls came with Windows 10.
using WindowAwarenessContext = HANDLE(WINAPI*)(HWND);
using AwarenessOfContext = int(WINAPI*)(HANDLE);
constexpr int kPerMonitorAware = 2;

int awarenessOf(HWND window) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  const auto windowContext = reinterpret_cast<WindowAwarenessContext>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetWindowDpiAwarenessContext")));
  const auto awareness = reinterpret_cast<AwarenessOfContext>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
  if (!windowContext || !awareness) return -1;
  return awareness(windowContext(window));
}

struct DesignedWindow {
  const char* className;
  int clientWidth;
  int clientHeight;
};

TEST(DisplayScaleEndToEnd, RunsPerMonitorAwareWithEveryWindowItsDesignedSizeScaled) {
  TempFolder folder;
  ZentaroProcess zentaro(folder.path());
  const HWND notice = zentaro.waitForWindow("Tfmessage");
  ASSERT_NE(notice, nullptr) << "the first-run notice is the last window made";
  const HWND tray = zentaro.waitForWindow("TStartForm");
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(awarenessOf(tray), kPerMonitorAware) << "every coordinate is a pixel of the display";

  for (const DesignedWindow w : {DesignedWindow{"Tfmain", 567, 446}, DesignedWindow{"TFHOT", 463, 456},
                                 DesignedWindow{"TFselectWindow", 384, 525}, DesignedWindow{"Tfabout", 410, 370},
                                 DesignedWindow{"TfDetail", 600, 452}, DesignedWindow{"Tfmessage", 437, 342}}) {
    SCOPED_TRACE(w.className);
    const HWND window = zentaro.waitForWindow(w.className);
    ASSERT_NE(window, nullptr);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, px(w.clientWidth));
    EXPECT_EQ(client.bottom, px(w.clientHeight));
  }

  // Controls keep their places to each other: the settings window's OK
  // button lies where its designed place, scaled, puts it in the body.
  const HWND settings = zentaro.waitForWindow("Tfmain");
  const HWND ok = findDescendant(settings, "TXiButton", "OK");
  ASSERT_NE(ok, nullptr);
  RECT okRect{};
  GetWindowRect(ok, &okRect);
  MapWindowPoints(HWND_DESKTOP, settings, reinterpret_cast<POINT*>(&okRect), 2);
  EXPECT_EQ(okRect.left, px(1) + px(467)) << "inside the left frame line";
  EXPECT_EQ(okRect.top, px(26) + px(331)) << "below the caption bar";
  EXPECT_EQ(okRect.right - okRect.left, px(75));
  EXPECT_EQ(okRect.bottom - okRect.top, px(25));

  PostMessageW(tray, WM_CLOSE, 0, 0);
  EXPECT_TRUE(zentaro.waitForExit(10000));
}

}  // namespace
