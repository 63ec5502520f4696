// The window lock end to end: the real program lists a window of another
// process in its picker, a click on its picture makes it the target, and the
// lock follows the window until it closes.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/OtherProgram.h"
#include "tests/e2e/TargetWindow.h"
#include "tests/e2e/TrayDriver.h"
#include "ui/WideText.h"

using namespace e2e;
using testsupport::OtherProgram;

namespace {

// Three colours side by side: a picture the picker keeps.
LRESULT CALLBACK paintThirds(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m != WM_PAINT) return DefWindowProcW(w, m, wp, lp);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  RECT r;
  GetClientRect(w, &r);
  for (int i = 0; i < 3; ++i) {
    HBRUSH b = CreateSolidBrush(RGB(80 * i, 200 - 60 * i, 90));
    RECT part{r.right * i / 3, 0, r.right * (i + 1) / 3, r.bottom};
    FillRect(dc, &part, b);
    DeleteObject(b);
  }
  EndPaint(w, &ps);
  return 0;
}

struct FoundMonitor {
  RECT r{};
};

BOOL CALLBACK notAtTheOrigin(HMONITOR, HDC, LPRECT r, LPARAM data) {
  if (r->left == 0 && r->top == 0) return TRUE;
  reinterpret_cast<FoundMonitor*>(data)->r = *r;
  return FALSE;
}

RECT secondMonitor() {
  FoundMonitor found;
  EnumDisplayMonitors(nullptr, nullptr, notAtTheOrigin, reinterpret_cast<LPARAM>(&found));
  return found.r;
}

BOOL CALLBACK matchClose(HWND child, LPARAM data) {
  if (windowText(child) != "Close") return TRUE;
  *reinterpret_cast<HWND*>(data) = child;
  return FALSE;
}

class PickerEndToEnd : public ::testing::Test {
 public:
  void TearDown() override { ClipCursor(nullptr); }

  // Opens the picker from the settings window and waits until its list is
  // built (its bottom bar shows again).
  HWND openPicker(ZentaroProcess& zentaro, HWND settings) {
    clickAt(settings, SettingsWindowPlaces::at(56 + 10, 252 + 8));   // "Windows application"
    clickAt(settings, SettingsWindowPlaces::at(56 + 60, 292 + 12));  // "Select application"
    HWND picker = zentaro.waitForWindow("TFselectWindow");
    EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(picker) && IsWindowVisible(closeButton(picker)); }))
        << "picker shown " << (IsWindowVisible(picker) != FALSE) << ", its bar shown "
        << (IsWindowVisible(closeButton(picker)) != FALSE) << ", settings waiting for it "
        << (IsWindowEnabled(settings) == FALSE) << ", in front " << className(GetForegroundWindow());
    return picker;
  }
  static HWND closeButton(HWND picker) {
    HWND found = nullptr;
    EnumChildWindows(picker, matchClose, reinterpret_cast<LPARAM>(&found));
    return found;
  }
};

// Picks the target in the picker, confirms, locks, and then moves the target
// about: the clip follows within two timer steps of 125 ms (with room for a
// loaded machine), also onto monitor 2 wherever that lies, and goes when the
// target closes.
void pickLockAndFollow(PickerEndToEnd& test) {
  TempFolder folder;
  skipNotice(folder);
  TargetWindow target({300, 200, 900, 700}, "Lock target", paintThirds);
  ZentaroProcess zentaro(folder.path());
  HWND tray = startTray(zentaro);
  HWND settings = openSettings(zentaro, tray);
  HWND picker = test.openPicker(zentaro, settings);

  FoundTile tile;
  ASSERT_TRUE(waitUntil([&] { return (tile = findTile(picker, " LOCK TARGET")).tile != nullptr; }));
  wchar_t exe[MAX_PATH]{};
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  EXPECT_EQ(tile.path, ui::narrow(exe));
  RECT imageArea = revealedTile(tile);
  clickScreen({imageArea.left + 5, imageArea.top + 5});
  ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(picker); }));
  EXPECT_NE(windowText(editOf(settings, 4)).find("Lock target - ["), std::string::npos)
      << windowText(editOf(settings, 4));

  clickAt(settings, SettingsWindowPlaces::ok());
  ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(settings); }));
  ASSERT_TRUE(choose(tray, TrayItem::lockCursor));
  EXPECT_TRUE(waitUntil([&] { return clipIs(RECT{300, 200, 900, 700}); }, 3000)) << describe(currentClip());

  const auto moveTarget = [&](const RECT& to) {
    SetWindowPos(target.handle(), nullptr, to.left, to.top, to.right - to.left, to.bottom - to.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(waitUntil([&] { return clipIs(to); }, 400))
        << "clip " << describe(currentClip()) << ", target " << describe(to);
  };
  moveTarget({100, 150, 700, 650});  // moved
  moveTarget({100, 150, 600, 450});  // resized
  const RECT m2 = secondMonitor();
  ASSERT_GT(m2.right - m2.left, 0) << "two monitors";
  moveTarget({m2.left + 50, m2.top + 60, m2.left + 450, m2.top + 360});

  target.close();
  EXPECT_TRUE(waitUntil([&] { return clipIs(freeClip()); }, 1000)) << describe(currentClip());
  EXPECT_TRUE(waitUntil([&] { return windowText(editOf(settings, 4)).empty(); }, 1000))
      << "the lock went off and forgot the window";
  ASSERT_TRUE(choose(tray, TrayItem::exit));
  EXPECT_TRUE(zentaro.waitForExit(10000));
}

TEST_F(PickerEndToEnd, APickedWindowIsLockedFollowedAndReleasedWhenItCloses) { pickLockAndFollow(*this); }

// Runs only with monitor 2 placed left of monitor 1 (see scripts/test.sh):
// there the target and the clip reach negative coordinates.
TEST_F(PickerEndToEnd, LeftArrangementAPickedWindowIsFollowedOntoMonitorTwo) { pickLockAndFollow(*this); }

TEST_F(PickerEndToEnd, WinesNotepadIsListedWithItsPictureAndPath) {
  TempFolder folder;
  skipNotice(folder);
  const OtherProgram notepad;
  ASSERT_NE(notepad.window(), nullptr) << notepad.whyNoWindow();
  ZentaroProcess zentaro(folder.path());
  HWND tray = startTray(zentaro);
  HWND settings = openSettings(zentaro, tray);
  HWND picker = openPicker(zentaro, settings);
  FoundTile tile;
  EXPECT_TRUE(waitUntil([&] { return (tile = findTile(picker, " UNTITLED - NOTEPAD")).tile != nullptr; }));
  EXPECT_NE(tile.path.find("notepad.exe"), std::string::npos) << tile.path;
  ASSERT_TRUE(choose(tray, TrayItem::exit));
  EXPECT_TRUE(zentaro.waitForExit(10000));
}

}  // namespace
