// "Lock Window In Front" and "Lock Monitor Under Pointer" end to end, as
// shortcuts and as the commands /front, /here and /monitorN: the real
// Zentaro, the sample program or Notepad in front, on every monitor the
// display has. With three monitors (the tier whose display has them) the
// same runs on each of the three.

#include <gtest/gtest.h>

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <iterator>
#include <string>
#include <vector>

#include "tests/OtherProgram.h"
#include "tests/e2e/DisplayArrangement.h"
#include "tests/e2e/SampleProgram.h"
#include "tests/e2e/TrayDriver.h"

using namespace e2e;
using testsupport::OtherProgram;

namespace {

constexpr WORD kWindowInFrontKey = VK_F9;   // Ctrl+Alt+F9
constexpr WORD kMonitorUnderPointerKey = VK_F10;  // Ctrl+Alt+F10
constexpr DWORD kExitCodeApplied = 0;
constexpr DWORD kExitCodeRefused = 1;
constexpr int kCommandTimeoutMs = 15000;
constexpr int kHoldMs = 3000;
// Inside a monitor, away from its edges and the tray window's place.
constexpr int kInset = 120;
constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 400;

BOOL CALLBACK addMonitor(HMONITOR, HDC, LPRECT r, LPARAM data) {
  reinterpret_cast<std::vector<RECT>*>(data)->push_back(*r);
  return TRUE;
}

// In the system's order, as Zentaro numbers them.
std::vector<RECT> systemMonitors() {
  std::vector<RECT> list;
  EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&list));
  return list;
}

RECT placeOn(const RECT& monitor) {
  return {monitor.left + kInset, monitor.top + kInset, monitor.left + kInset + kWindowWidth,
          monitor.top + kInset + kWindowHeight};
}

POINT middleOf(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

void pressCtrlAlt(WORD key) {
  const WORD keys[] = {VK_CONTROL, VK_MENU, key};
  INPUT inputs[2 * std::size(keys)]{};
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    INPUT& down = inputs[i];
    INPUT& up = inputs[std::size(inputs) - 1 - i];
    down.type = up.type = INPUT_KEYBOARD;
    down.ki.wVk = up.ki.wVk = keys[i];
    up.ki.dwFlags = KEYEVENTF_KEYUP;
  }
  SendInput(static_cast<UINT>(std::size(inputs)), inputs, sizeof(INPUT));
}

bool heldTo(const RECT& area) { return waitUntil([&] { return clipIs(area); }, kHoldMs); }
bool pointerFree() { return waitUntil([] { return clipIs(freeClip()); }, kHoldMs); }

// Under Wine a move of the pointer seizes and lets go of it in X, and the
// program whose window is under it then brings its idea of the held keys
// in line with X's. The keys this test sends are not held in X, so a
// shortcut pressed meanwhile can lose its Ctrl or Alt and go unheard (a
// user's own keys are held in X too, and lose nothing). So the move is
// done once that window has handled what came before.
void movePointerTo(POINT point) {
  SetCursorPos(point.x, point.y);
  Sleep(kFrontSettleMs);
  if (const HWND under = WindowFromPoint(point))
    SendMessageTimeoutW(GetAncestor(under, GA_ROOT), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kHoldMs, nullptr);
}

// What a start with arguments ended with.
DWORD runCommand(const TempFolder& folder, const std::string& arguments) {
  ZentaroProcess start(folder.path(), ZentaroProcess::Launch::existingExe, arguments);
  return start.waitForExit(kCommandTimeoutMs) ? start.exitCode() : STILL_ACTIVE;
}

// A balloon from the tray icon: the shell shows it as a balloon tooltip of
// its own, in its own process (not Zentaro's, whose windows have tooltips
// of their own, nor this test's).
struct BalloonSearch {
  DWORD zentaro;
  bool shown = false;
};

BOOL CALLBACK findBalloon(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<BalloonSearch*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  if (process != GetCurrentProcessId() && process != search->zentaro && className(window) == "tooltips_class32" &&
      IsWindowVisible(window) && (style & TTS_BALLOON)) {
    search->shown = true;
    return FALSE;
  }
  return TRUE;
}

bool balloonShown(const ZentaroProcess& zentaro) {
  BalloonSearch search{zentaro.id()};
  EnumWindows(findBalloon, reinterpret_cast<LPARAM>(&search));
  return search.shown;
}

class FrontAndMonitorEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    skipNotice(folder_);
    writeFile(folder_.file("Zentaro.cfg"),
              "[Config]\r\nstart=1\r\n\r\n[Options]\r\nHotKey1=Ctrl+Alt+F12\r\nHotKey5=Ctrl+Alt+F9\r\n"
              "HotKey6=Ctrl+Alt+F10\r\n\r\n");
  }
  void TearDown() override { ClipCursor(nullptr); }

  HWND start() {
    HWND tray = startTray(zentaro_);
    EXPECT_TRUE(waitForStartUp(zentaro_));
    return tray;
  }

  // Each shortcut and each command on every monitor, with the sample
  // program's window on that monitor in front.
  void lockOnEveryMonitor() {
    const std::vector<RECT> monitors = systemMonitors();
    SampleProgram sample(sampleExe(), "Front Sample", placeOn(monitors[0]), folder_.path());
    ASSERT_NE(sample.window(), nullptr) << sample.whyNoWindow();
    const HWND tray = start();
    for (std::size_t i = 0; i < monitors.size(); ++i) {
      SCOPED_TRACE("monitor " + std::to_string(i + 1) + " " + describe(monitors[i]));
      const RECT place = placeOn(monitors[i]);
      sample.place(place);
      ASSERT_TRUE(bringToFront(sample.window()));

      pressCtrlAlt(kWindowInFrontKey);
      EXPECT_TRUE(heldTo(place)) << "window in front: " << describe(currentClip());
      pressCtrlAlt(kWindowInFrontKey);
      EXPECT_TRUE(pointerFree()) << "a second press unlocks: " << describe(currentClip());

      movePointerTo(middleOf(monitors[i]));
      pressCtrlAlt(kMonitorUnderPointerKey);
      EXPECT_TRUE(heldTo(monitors[i])) << "monitor under the pointer: " << describe(currentClip());
      pressCtrlAlt(kMonitorUnderPointerKey);
      EXPECT_TRUE(pointerFree()) << "a second press unlocks: " << describe(currentClip());

      ASSERT_TRUE(bringToFront(sample.window()));
      EXPECT_EQ(runCommand(folder_, "/front /lock"), kExitCodeApplied);
      EXPECT_TRUE(heldTo(place)) << "/front: " << describe(currentClip());
      EXPECT_EQ(runCommand(folder_, "/unlock"), kExitCodeApplied);
      ASSERT_TRUE(pointerFree());
      movePointerTo(middleOf(monitors[i]));
      EXPECT_EQ(runCommand(folder_, "/here /lock"), kExitCodeApplied);
      EXPECT_TRUE(heldTo(monitors[i])) << "/here: " << describe(currentClip());
      EXPECT_EQ(runCommand(folder_, "/monitor1"), kExitCodeApplied);
      EXPECT_EQ(runCommand(folder_, "/monitor" + std::to_string(i + 1)), kExitCodeApplied);
      EXPECT_TRUE(heldTo(monitors[i])) << "/monitor" << i + 1 << ": " << describe(currentClip());
      EXPECT_EQ(runCommand(folder_, "/unlock"), kExitCodeApplied);
      ASSERT_TRUE(pointerFree());
    }
    EXPECT_EQ(runCommand(folder_, "/monitor" + std::to_string(monitors.size() + 1)), kExitCodeRefused)
        << "no such monitor";
    exitFromMenu(zentaro_, tray);
  }

  TempFolder folder_;
  ZentaroProcess zentaro_{folder_.path()};
};

TEST_F(FrontAndMonitorEndToEnd, EachShortcutAndCommandLocksToTheWindowOrMonitorOnEveryMonitor) {
  lockOnEveryMonitor();
}

TEST_F(FrontAndMonitorEndToEnd, EachShortcutAndCommandLocksOnEachOfThreeMonitorsWithThreeMonitors) {
  if (systemMonitors().size() < 3) GTEST_SKIP() << "needs three monitors";
  lockOnEveryMonitor();
}

// Notepad in front, another program's window: the window lock takes it
// and follows it; Zentaro's own window in front is refused, with a notice
// from the tray icon, and the lock stays as it was.
TEST_F(FrontAndMonitorEndToEnd, NotepadInFrontIsLockedToAndZentarosOwnWindowIsRefusedWithANotice) {
  const OtherProgram notepad;
  ASSERT_NE(notepad.window(), nullptr) << notepad.whyNoWindow();
  const HWND tray = start();
  ASSERT_TRUE(bringToFront(notepad.window()));
  pressCtrlAlt(kWindowInFrontKey);
  ASSERT_TRUE(waitUntil([&] { return !clipIs(freeClip()); }, kHoldMs)) << "Notepad held";
  RECT frame{};
  GetWindowRect(notepad.window(), &frame);
  const RECT held = currentClip();
  SetWindowPos(notepad.window(), nullptr, frame.left + 80, frame.top + 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_TRUE(waitUntil([&] { return currentClip().left == held.left + 80 && currentClip().top == held.top + 40; },
                        kHoldMs))
      << "the lock follows Notepad: " << describe(currentClip());
  pressCtrlAlt(kWindowInFrontKey);
  ASSERT_TRUE(pointerFree());

  ASSERT_FALSE(balloonShown(zentaro_)) << "no balloon before the refusal";
  ASSERT_TRUE(choose(tray, TrayItem::programs));
  const HWND own = zentaro_.waitForWindow("TfPrograms");
  ASSERT_TRUE(bringToFront(own));
  pressCtrlAlt(kWindowInFrontKey);
  EXPECT_TRUE(waitUntil([&] { return balloonShown(zentaro_); }, kHoldMs)) << "a notice from the tray icon";
  EXPECT_TRUE(clipIs(freeClip())) << "the refusal changed nothing: " << describe(currentClip());
  PostMessageW(own, WM_CLOSE, 0, 0);
  exitFromMenu(zentaro_, tray);
}

// A chosen monitor is its screen, not its number or its place: monitor 3
// moved to the other side, then left alone as the system's second monitor
// when monitor 2 is unplugged, then gone itself, then back. The display
// changes while Zentaro runs, as a user's monitors change in its session.
TEST_F(FrontAndMonitorEndToEnd, AChosenMonitorStaysItsScreenThroughAReorderAnUnplugAndItsReturnWithThreeMonitors) {
  const std::optional<std::vector<RECT>> three = shapeRects("three");
  ASSERT_TRUE(three);
  if (systemMonitors().size() < 3) GTEST_SKIP() << "needs three monitors";
  ASSERT_TRUE(arrangeDisplay("three"));
  const HWND tray = start();
  ASSERT_EQ(runCommand(folder_, "/monitor3 /lock"), kExitCodeApplied);
  EXPECT_TRUE(heldTo((*three)[2])) << describe(currentClip());

  ASSERT_TRUE(arrangeDisplay("three-swapped"));
  EXPECT_TRUE(heldTo((*shapeRects("three-swapped"))[2])) << "at its new place: " << describe(currentClip());
  ASSERT_TRUE(arrangeDisplay("three-second-unplugged"));
  EXPECT_TRUE(heldTo((*shapeRects("three-second-unplugged"))[1]))
      << "the same screen, now the system's second: " << describe(currentClip());
  ASSERT_TRUE(arrangeDisplay("three-unplugged"));
  EXPECT_TRUE(pointerFree()) << "its screen gone, not the one now second: " << describe(currentClip());
  ASSERT_TRUE(arrangeDisplay("three"));
  EXPECT_TRUE(heldTo((*three)[2])) << "its screen back: " << describe(currentClip());

  exitFromMenu(zentaro_, tray);
  const std::string saved = readFile(folder_.file("Zentaro.cfg"));
  EXPECT_NE(saved.find("start=2\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("monitor=3\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("monitorid=\\\\?\\DISPLAY#"), std::string::npos) << saved;
}

}  // namespace
