// The real Zentaro.exe driven by shortcuts sent with SendInput from this
// test program, and its shortcuts dialog used as a user would.

#include <gtest/gtest.h>

#include <initializer_list>

#include "tests/e2e/TrayDriver.h"
#include "ui/WideText.h"

using namespace e2e;
using testsupport::px;

namespace {

constexpr RECT kMonitor1{0, 0, 1920, 1080};
constexpr RECT kMonitor2{1920, 0, 3200, 1024};
constexpr int kShortcutsItem = 2;
// The dialog's OK button, in client pixels: under the row of the free key.
constexpr POINT kOk{369 + 37, 418 + 12};
constexpr POINT kCancel{281 + 37, 418 + 12};

void press(std::initializer_list<WORD> modifiers, WORD key) {
  auto send = [](WORD k, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = k;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof(input));
  };
  for (WORD m : modifiers) send(m, true);
  send(key, true);
  send(key, false);
  for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m) send(*m, false);
}

void pressCtrlAlt(WORD key) { press({VK_CONTROL, VK_MENU}, key); }

// Whether some program holds Ctrl+Alt+F12: this one cannot take it then.
bool lockShortcutTaken() {
  if (!RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, VK_F12)) return true;
  UnregisterHotKey(nullptr, 1);
  return false;
}

class HotKeyEndToEnd : public ::testing::Test {
 protected:
  void TearDown() override { ClipCursor(nullptr); }

  // The probe takes the combination for a moment itself: run while Zentaro
  // registers its shortcuts, it could take it first and make Zentaro's
  // registration fail. So it waits until start-up is over.
  HWND startTray(ZentaroProcess& zentaro) {
    HWND tray = e2e::startTray(zentaro);
    EXPECT_TRUE(waitForStartUp(zentaro));
    EXPECT_TRUE(lockShortcutTaken()) << "Zentaro never registered Ctrl+Alt+F12";
    return tray;
  }
  HWND openShortcuts(ZentaroProcess& zentaro, HWND tray) {
    EXPECT_TRUE(chooseTrayMenuItem(tray, kShortcutsItem));
    HWND dialog = zentaro.waitForWindow("TFHOT");
    EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(dialog) != FALSE; }));
    return dialog;
  }
  // Clicks into the field of `row` (0 to 5) and types Ctrl+Alt+key.
  // Typing starts once the field has the focus: the dialog's activation
  // may still be under way when the click arrives.
  void typeShortcut(HWND dialog, int row, WORD key) {
    POINT at{px(207 + 40), px(68 + 48 * row + 9)};
    ClientToScreen(dialog, &at);
    HWND field = WindowFromPoint(at);
    const auto focused = [&] {
      GUITHREADINFO info{};
      info.cbSize = sizeof(info);
      return GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) && info.hwndFocus == field;
    };
    EXPECT_TRUE(waitUntil(
        [&] {
          clickScreen(at);
          return waitUntil(focused, 300);
        },
        3000))
        << "the field of row " << row << " never had the focus";
    pressCtrlAlt(key);
    Sleep(100);
  }
  void clickOk(HWND dialog) { clickClient(dialog, px(kOk.x), px(kOk.y)); }
  void closeAndWait(ZentaroProcess& zentaro, HWND tray) {
    PostMessageW(tray, WM_CLOSE, 0, 0);
    ASSERT_TRUE(zentaro.waitForExit(10000));
  }
  // The lock shortcut locks to `area`, and pressed again frees the pointer.
  void lockAndUnlockWithShortcut(const RECT& area) {
    pressCtrlAlt(VK_F12);
    EXPECT_TRUE(waitUntil([&] { return clipIs(area); }, 3000)) << describe(currentClip());
    Sleep(100);
    pressCtrlAlt(VK_F12);
    EXPECT_TRUE(waitUntil([] { return clipIs(freeClip()); }, 3000)) << describe(currentClip());
  }
};

TEST_F(HotKeyEndToEnd, InAnEmptyFolderCtrlAltF12LocksToTheCheckedAreaAndUnlocks) {
  TempFolder folder;
  ZentaroProcess zentaro(folder.path());
  startTray(zentaro);
  lockAndUnlockWithShortcut(kMonitor1);
  zentaro.kill(0);
}

TEST_F(HotKeyEndToEnd, ShortcutsTypedIntoTheDialogActAreStoredExactlyAndActAfterARestart) {
  TempFolder folder;
  skipNotice(folder);
  {
    ZentaroProcess zentaro(folder.path());
    HWND tray = startTray(zentaro);
    HWND dialog = openShortcuts(zentaro, tray);
    typeShortcut(dialog, 2, VK_F5);
    typeShortcut(dialog, 3, VK_F6);
    clickOk(dialog);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(dialog); }));
    EXPECT_NE(
        readFile(folder.file("Zentaro.cfg"))
            .find("[Options]\r\nHotKey1=Ctrl+Alt+F12\r\nHotKey2=\r\nHotKey3=Ctrl+Alt+F5\r\nHotKey4=Ctrl+Alt+F6\r\n"),
        std::string::npos)
        << readFile(folder.file("Zentaro.cfg"));

    pressCtrlAlt(VK_F6);
    ASSERT_TRUE(waitUntil([&] { return readFile(folder.file("Zentaro.cfg")).find("start=2") != std::string::npos; }));
    lockAndUnlockWithShortcut(kMonitor2);
    closeAndWait(zentaro, tray);
  }
  ZentaroProcess again(folder.path(), ZentaroProcess::Launch::existingExe);
  HWND tray = startTray(again);
  pressCtrlAlt(VK_F5);
  ASSERT_TRUE(waitUntil([&] { return readFile(folder.file("Zentaro.cfg")).find("start=1") != std::string::npos; }));
  lockAndUnlockWithShortcut(kMonitor1);
  closeAndWait(again, tray);
}

// Swapping the lock shortcut and the monitor 2 shortcut as a user would:
// each is typed into the other's field while both are in effect. Typing
// neither switches nor moves the lock; after OK each acts as typed, and a
// typed edit that is cancelled leaves them as they were.
TEST_F(HotKeyEndToEnd, ShortcutsInEffectCanBeTypedIntoTheFieldsWithoutActing) {
  TempFolder folder;
  skipNotice(folder);
  writeFile(folder.file("Zentaro.cfg"), "[Options]\r\nHotKey1=Ctrl+Alt+F12\r\nHotKey4=Ctrl+Alt+F6\r\n\r\n");
  ZentaroProcess zentaro(folder.path());
  HWND tray = startTray(zentaro);
  pressCtrlAlt(VK_F12);
  ASSERT_TRUE(waitUntil([&] { return clipIs(kMonitor1); }, 3000)) << describe(currentClip());

  HWND dialog = openShortcuts(zentaro, tray);
  typeShortcut(dialog, 0, VK_F6);
  typeShortcut(dialog, 3, VK_F12);
  Sleep(300);
  EXPECT_TRUE(clipIs(kMonitor1)) << "neither switched nor moved: " << describe(currentClip());
  EXPECT_EQ(readFile(folder.file("Zentaro.cfg")).find("start=2"), std::string::npos) << "monitor 2 was not chosen";
  clickOk(dialog);
  ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(dialog); }));
  const std::string stored = readFile(folder.file("Zentaro.cfg"));
  EXPECT_NE(stored.find("HotKey1=Ctrl+Alt+F6\r\n"), std::string::npos) << stored;
  EXPECT_NE(stored.find("HotKey4=Ctrl+Alt+F12\r\n"), std::string::npos) << stored;

  pressCtrlAlt(VK_F6);
  EXPECT_TRUE(waitUntil([] { return clipIs(freeClip()); }, 3000)) << "F6 now unlocks: " << describe(currentClip());
  pressCtrlAlt(VK_F12);
  EXPECT_TRUE(waitUntil([&] { return readFile(folder.file("Zentaro.cfg")).find("start=2") != std::string::npos; }))
      << "F12 now chooses monitor 2";

  dialog = openShortcuts(zentaro, tray);
  typeShortcut(dialog, 3, VK_F6);
  Sleep(300);
  EXPECT_TRUE(clipIs(freeClip())) << "typing did not lock: " << describe(currentClip());
  clickClient(dialog, px(kCancel.x), px(kCancel.y));
  ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(dialog); }));
  pressCtrlAlt(VK_F6);
  EXPECT_TRUE(waitUntil([] { return clipIs(kMonitor2); }, 3000)) << "F6 still locks: " << describe(currentClip());
  Sleep(100);
  pressCtrlAlt(VK_F6);
  EXPECT_TRUE(waitUntil([] { return clipIs(freeClip()); }, 3000)) << describe(currentClip());
  closeAndWait(zentaro, tray);
}

// A user tries a new shortcut as soon as the dialog is gone; its first
// press must act, not only a second one. The wait after the press allows
// for Wine 8 on a display whose windows Wine leaves to a window manager
// that never answers: there the dialog's hide holds Zentaro for 2 s inside
// ShowWindow, and the press acts once the hide is over, as a user there
// would see it act (bench/win/HotKeyAfterHide.cpp shows the same wait
// with nothing of ours).
TEST_F(HotKeyEndToEnd, ANewLockShortcutActsAtItsFirstPressJustAfterOk) {
  StartedZentaro zentaro;
  ASSERT_TRUE(waitForStartUp(zentaro.process));
  HWND dialog = openShortcuts(zentaro.process, zentaro.tray);
  typeShortcut(dialog, 0, VK_F6);
  clickOk(dialog);
  ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(dialog); }));
  Sleep(400);
  pressCtrlAlt(VK_F6);
  EXPECT_TRUE(waitUntil([] { return clipIs(kMonitor1); }, 3000))
      << "the first press locks: " << describe(currentClip());
  Sleep(100);
  pressCtrlAlt(VK_F6);
  EXPECT_TRUE(waitUntil([] { return clipIs(freeClip()); }, 3000)) << describe(currentClip());
  closeAndWait(zentaro.process, zentaro.tray);
}

TEST_F(HotKeyEndToEnd, ASecondZentaroWithTheSameShortcutGetsTheRefusalBoxOnOk) {
  TempFolder first, second;
  skipNotice(first);
  skipNotice(second);
  ZentaroProcess holder(first.path());
  startTray(holder);
  ZentaroProcess other(second.path());
  HWND tray = other.waitForWindow("TStartForm");
  ASSERT_TRUE(waitUntil([&] { return other.waitForWindow("TFHOT", 100) != nullptr; }));
  EXPECT_FALSE(waitUntil([&] { return findProcessWindow(other.id(), "#32770") != nullptr; }, 1000))
      << "start-up shows no box";

  HWND dialog = openShortcuts(other, tray);
  // With two copies' mouse hooks in the way, a button event that carries its
  // own move is lost under Wine (the pointer stays where the menu left it):
  // put the pointer there first, then press.
  POINT ok{px(kOk.x), px(kOk.y)};
  ClientToScreen(dialog, &ok);
  SetCursorPos(ok.x, ok.y);
  ASSERT_TRUE(waitUntil([&] {
    POINT at{};
    GetCursorPos(&at);
    return at.x == ok.x && at.y == ok.y;
  }));
  mouseAt(MOUSEEVENTF_LEFTDOWN, ok);
  mouseAt(MOUSEEVENTF_LEFTUP, ok);
  HWND box = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (box = findProcessWindow(other.id(), "#32770")) && IsWindowVisible(box); }));
  EXPECT_EQ(windowText(box), "Zentaro");
  wchar_t boxText[1024]{};
  GetDlgItemTextW(box, 0xFFFF, boxText, static_cast<int>(std::size(boxText)));
  const std::string text = ui::narrow(boxText);
  EXPECT_NE(text.find("Lock / Unlock Cursor: Ctrl+Alt+F12"), std::string::npos) << text;
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(dialog); }));
  EXPECT_NE(readFile(second.file("Zentaro.cfg")).find("HotKey1=Ctrl+Alt+F12"), std::string::npos) << "still saved";
}

}  // namespace
