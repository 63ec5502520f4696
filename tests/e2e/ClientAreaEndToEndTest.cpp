// "Inside the window only" end to end: the real Zentaro holding Wine's
// Notepad, whose title bar, menu and borders lie outside its client area.
// Switched on in the settings window, the main window lock narrows from the
// frame to the client area; a listed program's row with the switch holds
// the client area whenever Notepad is in front. Either way the clip follows
// the window as it moves and as it is resized, in the display's own pixels,
// and a held left button keeps it.

#include <gtest/gtest.h>

#include <string>

#include "tests/OtherProgram.h"
#include "tests/e2e/SampleProgram.h"
#include "tests/e2e/TrayDriver.h"
#include "ui/WideText.h"

using namespace e2e;
using testsupport::OtherProgram;

namespace {

// A step of the timer, twice, with room for a loaded machine.
constexpr int kStepsMs = 2000;
// Long enough for two steps of the timer, each of which would free the
// pointer if a held button freed it.
constexpr int kButtonHeldMs = 300;

// Places on monitor 1 in designed units, scaled as the display is: the
// second one moved, the third also resized. At 150 % each still lies
// inside monitor 1, since the system cuts a clip to the screen.
constexpr RECT kFirstPlace{200, 150, 800, 550};
constexpr RECT kMoved{500, 250, 1100, 650};
constexpr RECT kResized{300, 150, 1150, 700};

RECT scaled(const RECT& r) {
  using testsupport::px;
  return {px(r.left), px(r.top), px(r.right), px(r.bottom)};
}

// The client area as the system reports it to any program, in screen
// pixels.
RECT clientOnScreen(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string processPath(const OtherProgram& program) {
  wchar_t path[MAX_PATH]{};
  DWORD size = MAX_PATH;
  if (!QueryFullProcessImageNameW(program.process(), 0, path, &size)) return {};
  return ui::narrow(path);
}

class ClientAreaEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(notepad.window(), nullptr) << notepad.whyNoWindow();
    notepadPath = processPath(notepad);
    ASSERT_FALSE(notepadPath.empty());
    notepad.place(scaled(kFirstPlace));
  }
  void TearDown() override { ClipCursor(nullptr); }

  // The clip is Notepad's client area now; the area must lie inside the
  // frame with the title bar and menu above it, or the test could not tell
  // the two apart.
  void expectClientAreaHeld(const char* what) {
    SCOPED_TRACE(what);
    RECT frame{};
    GetWindowRect(notepad.window(), &frame);
    const RECT client = clientOnScreen(notepad.window());
    ASSERT_GT(client.top, frame.top) << "client " << describe(client) << ", frame " << describe(frame);
    ASSERT_GE(client.left, frame.left);
    ASSERT_LE(client.right, frame.right);
    EXPECT_TRUE(waitUntil([&] { return clipIs(clientOnScreen(notepad.window())); }, kStepsMs))
        << "clip " << describe(currentClip()) << ", client area " << describe(clientOnScreen(notepad.window()))
        << ", frame " << describe(frame);
  }

  void expectFollowsMoveAndResize() {
    notepad.place(scaled(kMoved));
    expectClientAreaHeld("moved");
    notepad.place(scaled(kResized));
    expectClientAreaHeld("resized");
  }

  // Inside the window no title bar or border is in reach to move it by, so
  // a held button (a fire button, a drag) leaves the clip where it is.
  void expectHeldWhileTheButtonIsDown() {
    const RECT client = clientOnScreen(notepad.window());
    const POINT inside{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    mouseAt(MOUSEEVENTF_LEFTDOWN, inside);
    testsupport::pumpFor(kButtonHeldMs);
    const RECT whileHeld = currentClip();
    mouseAt(MOUSEEVENTF_LEFTUP, inside);
    EXPECT_TRUE(testsupport::sameRect(whileHeld, client))
        << "while held: " << describe(whileHeld) << ", client area " << describe(client);
  }

  OtherProgram notepad;
  std::string notepadPath;
};

// Notepad remembered and held from start-up by its frame; the switch, then
// OK, narrows the lock to its client area and stores the choice.
TEST_F(ClientAreaEndToEnd, TheSwitchNarrowsTheWindowLockToTheClientAreaWhichFollowsTheWindow) {
  TempFolder folder;
  skipNotice(folder);
  writeFile(folder.file("Zentaro.cfg"), "[Config]\r\nstart=3\r\nprogram=" + notepadPath + "\r\nlockatstart=1\r\n\r\n");
  ZentaroProcess zentaro(folder.path());
  HWND tray = startTray(zentaro);
  RECT frame{};
  GetWindowRect(notepad.window(), &frame);
  EXPECT_TRUE(waitUntil([&] { return clipIs(frame); }, 5000)) << "the frame first: " << describe(currentClip());

  HWND settings = openSettings(zentaro, tray);
  clickAt(settings, SettingsWindowPlaces::insideWindowOnly());
  confirm(settings);
  expectClientAreaHeld("after OK");
  EXPECT_NE(readFile(folder.file("Zentaro.cfg")).find("clientarea=1"), std::string::npos)
      << readFile(folder.file("Zentaro.cfg"));
  expectFollowsMoveAndResize();
  expectHeldWhileTheButtonIsDown();
  exitFromMenu(zentaro, tray);
}

// Notepad listed with its window's client area; the main choice is monitor 1.
TEST_F(ClientAreaEndToEnd, AListedWindowRowWithTheSwitchHoldsTheClientAreaWhichFollowsTheWindow) {
  TempFolder folder;
  skipNotice(folder);
  writeFile(folder.file("Zentaro.cfg"), "[Config]\r\nstart=1\r\nlockatstart=1\r\n\r\n[Program1]\r\npath=" +
                                            notepadPath + "\r\nlock=window\r\nclient=1\r\n\r\n");
  ZentaroProcess zentaro(folder.path());
  HWND tray = startTray(zentaro);
  ASSERT_TRUE(bringToFront(notepad.window())) << "in front: " << className(GetForegroundWindow());
  expectClientAreaHeld("in front");
  expectFollowsMoveAndResize();
  expectHeldWhileTheButtonIsDown();
  exitFromMenu(zentaro, tray);
}

}  // namespace
