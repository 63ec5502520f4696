// "Move freely while held" in the real Zentaro.exe, with key presses and
// pointer moves sent from this test program as a user's hands would make
// them: the pointer free while the key is held, held again at once when the
// key goes up inside the area, left where it is when the key goes up
// outside until it comes back, and the choice kept over a restart.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/e2e/TrayDriver.h"

using namespace e2e;
using testsupport::sendKey;

namespace {

constexpr RECT kMonitor1{0, 0, 1920, 1080};
constexpr POINT kInside{600, 500};
constexpr POINT kOnMonitor2{2500, 500};
constexpr int kShortcutsItem = 2;

// The free key boxes of the shortcuts dialog, in client pixels: "None" and
// "Ctrl", then "Shift" and "Alt" under them, in the row under the shortcuts.
POINT freeKeyBox(int index) {
  return {testsupport::px(207 + 86 * (index % 2) + 8), testsupport::px(357 + 24 * (index / 2) + 8)};
}
constexpr POINT kOk{369 + 37, 418 + 12};

void pressCtrlAlt(WORD virtualKey) {
  for (const WORD k : {WORD(VK_CONTROL), WORD(VK_MENU), virtualKey}) sendKey(k, true);
  for (const WORD k : {virtualKey, WORD(VK_MENU), WORD(VK_CONTROL)}) sendKey(k, false);
}

POINT pointer() {
  POINT at{};
  GetCursorPos(&at);
  return at;
}

bool pointerAt(POINT wanted) {
  const POINT at = pointer();
  return at.x == wanted.x && at.y == wanted.y;
}

bool confined() { return clipIs(kMonitor1); }

// The window in front and its process, for a failure message.
std::string frontDescription() {
  const HWND front = GetForegroundWindow();
  DWORD process = 0;
  GetWindowThreadProcessId(front, &process);
  return front ? testsupport::className(front) + " of process " + std::to_string(process) +
                     (process == GetCurrentProcessId() ? " (this test)" : "")
               : "none";
}
bool pointerFree() { return clipIs(freeClip()); }

class FreeKeyEndToEnd : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const WORD k : {VK_CONTROL, VK_SHIFT, VK_MENU}) sendKey(k, false);
    ClipCursor(nullptr);
  }

  // Zentaro in a fresh folder whose settings choose `freeKey` ("" for none).
  void start(const char* freeKey) {
    skipNotice(folder);
    if (*freeKey) writeFile(folder.file("Zentaro.cfg"), std::string("[Options]\r\nFreeKey=") + freeKey + "\r\n\r\n");
    zentaro.emplace(folder.path());
    tray = startTray(*zentaro);
    ASSERT_TRUE(waitForStartUp(*zentaro));
  }

  // Locked with the lock shortcut, which holds Ctrl and Alt itself.
  void lock() {
    ASSERT_TRUE(moveTo(kInside));
    pressCtrlAlt(VK_F12);
    ASSERT_TRUE(waitUntil(confined, 3000)) << describe(currentClip());
  }

  // Under Wine a late X motion from an earlier move can take a free pointer
  // back a moment after it was moved; SetCursorPos moves the X pointer too,
  // and the move is repeated until the pointer stays. The input lets the
  // mouse hooks see the move.
  // Under Wine 8 a move made just as the lock lets the pointer go can also
  // be refused: the clip reads free before Zentaro's thread has handed the
  // X pointer back. Wine then takes the point as reached, and a repeated
  // move to it does nothing (tests/wine/ClipReleaseWarp.cpp shows both), so
  // each try starts where the pointer really is.
  // True once the pointer stays at `at`.
  bool moveTo(POINT at) {
    const bool stays = waitUntil(
        [&] {
          const POINT real = pointer();
          SetCursorPos(real.x, real.y);
          SetCursorPos(at.x, at.y);
          testsupport::moveMouse(at);
          Sleep(150);
          return pointerAt(at);
        },
        3000);
    DWORD_PTR answer = 0;
    if (!stays)
      ADD_FAILURE() << "pointer at " << pointer().x << "," << pointer().y << ", clip " << describe(currentClip())
                    << ", Zentaro answers: "
                    << (SendMessageTimeoutW(tray, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer) != 0) << ", shift "
                    << GetAsyncKeyState(VK_SHIFT) << ", front " << frontDescription();
    return stays;
  }

  // The key held and let go outside the area, then the pointer back inside;
  // then held and let go inside.
  void freeAndBack(WORD freeKey) {
    sendKey(freeKey, true);
    ASSERT_TRUE(waitUntil(pointerFree, 3000)) << "held: " << describe(currentClip());
    ASSERT_TRUE(moveTo(kOnMonitor2));
    sendKey(freeKey, false);
    // Nothing to wait for: over more than two timer steps, the pointer must
    // stay where it was let go.
    Sleep(400);
    EXPECT_TRUE(pointerFree()) << "released outside: " << describe(currentClip());
    EXPECT_TRUE(pointerAt(kOnMonitor2)) << "not pulled back";

    ASSERT_TRUE(moveTo({kInside.x + 10, kInside.y}));
    EXPECT_TRUE(waitUntil(confined, 3000)) << "back inside: " << describe(currentClip());

    sendKey(freeKey, true);
    ASSERT_TRUE(waitUntil(pointerFree, 3000));
    sendKey(freeKey, false);
    EXPECT_TRUE(waitUntil(confined, 3000)) << "released inside: " << describe(currentClip());
  }

  TempFolder folder;
  std::optional<ZentaroProcess> zentaro;
  HWND tray = nullptr;
};

// One Zentaro per key: each case is a program run of its own.
struct KeyCase {
  const char* stored;
  WORD key;
};

class FreeKeyEachKey : public FreeKeyEndToEnd, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FreeKeyEachKey, FreesWhileHeldAndTheLockComesBackInsideTheArea) {
  start(GetParam().stored);
  lock();
  freeAndBack(GetParam().key);
  pressCtrlAlt(VK_F12);
  EXPECT_TRUE(waitUntil(pointerFree, 3000)) << "the lock shortcut still unlocks";
}

// The right-hand Ctrl, and a stored name in lower case.
INSTANTIATE_TEST_SUITE_P(Keys, FreeKeyEachKey,
                         ::testing::Values(KeyCase{"Ctrl", VK_CONTROL}, KeyCase{"Shift", VK_SHIFT},
                                           KeyCase{"Alt", VK_MENU}, KeyCase{"ctrl", VK_RCONTROL}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                           return std::string(info.param.key == VK_RCONTROL ? "RightCtrl" : info.param.stored);
                         });

// Pressed and let go while the lock is off, the key leaves nothing behind:
// the lock holds when it goes on. The lock shortcut holds Ctrl: with
// Ctrl as the free key, the press that locked does not free the pointer,
// nor does its keyboard repeat; the next press does.
TEST_F(FreeKeyEndToEnd, NoEffectWhileUnlockedAndAKeyHeldAtLockOnWaitsForItsNextPress) {
  start("Ctrl");
  ASSERT_TRUE(moveTo(kOnMonitor2));
  sendKey(VK_CONTROL, true);
  Sleep(200);
  sendKey(VK_CONTROL, false);
  EXPECT_TRUE(pointerFree());
  // Inside before the lock goes on: under Wine a pointer that the lock pulled
  // in from outside could not always be moved out again once freed (the
  // clip reads free, the X pointer stays at the edge).
  ASSERT_TRUE(moveTo(kInside));

  sendKey(VK_CONTROL, true);
  sendKey(VK_MENU, true);
  sendKey(VK_F12, true);
  sendKey(VK_F12, false);
  sendKey(VK_MENU, false);
  ASSERT_TRUE(waitUntil(confined, 3000)) << "Ctrl held when the lock went on: " << describe(currentClip());
  sendKey(VK_CONTROL, true);
  Sleep(300);
  EXPECT_TRUE(confined()) << describe(currentClip());
  sendKey(VK_CONTROL, false);
  freeAndBack(VK_CONTROL);
}

// The key chosen in the dialog is stored, and read back after a restart.
TEST_F(FreeKeyEndToEnd, TheKeyChosenInTheDialogIsStoredAndWorksAfterARestart) {
  start("");
  ASSERT_TRUE(chooseTrayMenuItem(tray, kShortcutsItem));
  HWND dialog = zentaro->waitForWindow("TFHOT");
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(dialog) != FALSE; }));
  clickClient(dialog, freeKeyBox(2).x, freeKeyBox(2).y);
  Sleep(100);
  clickClient(dialog, testsupport::px(kOk.x), testsupport::px(kOk.y));
  ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(dialog); }));
  EXPECT_NE(readFile(folder.file("Zentaro.cfg")).find("FreeKey=Shift\r\n"), std::string::npos)
      << readFile(folder.file("Zentaro.cfg"));
  exitFromMenu(*zentaro, tray);
  zentaro.reset();

  zentaro.emplace(folder.path(), ZentaroProcess::Launch::existingExe);
  tray = startTray(*zentaro);
  ASSERT_TRUE(waitForStartUp(*zentaro));
  lock();
  freeAndBack(VK_SHIFT);
}

}  // namespace
