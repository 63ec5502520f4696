// "Move freely while held" on the lock engine of the program's own windows,
// with real key presses: the keyboard hook exists only while it is needed, a
// release the hook never saw is caught by the timer step, and a shortcut
// pressed while the key is held acts, the release then following the new
// area.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "hotkeys/uhot.h"
#include "tests/win/AppFixture.h"
#include "ui/Screen.h"

using namespace testsupport;

namespace {

constexpr RECT kMonitor1{0, 0, 1920, 1080};
constexpr RECT kMonitor2{1920, 0, 3200, 1024};
constexpr POINT kInside1{600, 500};

// A keyboard hook on a thread of its own that, once armed, swallows the next
// press of Ctrl. Installed before the engine's, it is asked after it: the
// engine sees Ctrl go down while the system never does, which is what a
// release that went missing leaves behind.
class SwallowNextCtrl {
 public:
  SwallowNextCtrl() : thread_([this] { run(); }) {
    waitUntil([&] { return threadId_ != 0; });
  }
  ~SwallowNextCtrl() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  void arm() { armed_ = true; }
  bool swallowed() const { return swallowed_; }

 private:
  static LRESULT CALLBACK proc(int code, WPARAM wParam, LPARAM lParam) {
    const DWORD pressed = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode;
    if (code == HC_ACTION && active_ && active_->armed_ && !active_->swallowed_ && wParam == WM_KEYDOWN &&
        (pressed == VK_CONTROL || pressed == VK_LCONTROL)) {
      active_->swallowed_ = true;
      return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  void run() {
    active_ = this;
    HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, proc, GetModuleHandleW(nullptr), 0);
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    threadId_ = GetCurrentThreadId();
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    UnhookWindowsHookEx(hook);
    active_ = nullptr;
  }

  static inline SwallowNextCtrl* active_ = nullptr;
  std::atomic<bool> armed_{false};
  std::atomic<bool> swallowed_{false};
  std::atomic<DWORD> threadId_{0};
  std::thread thread_;
};

class FreeKeyLockTest : public AppFixture {
 protected:
  void TearDown() override {
    for (const WORD k : {VK_CONTROL, VK_SHIFT, VK_MENU}) sendKey(k, false);
    if (StartForm->locked()) StartForm->LockKurzorClick();
    AppFixture::TearDown();
  }
  lock::LockEngine& engine() { return StartForm->engine(); }
  void readyToLockMonitor1() {
    chooseMode(lock::kModeMonitor1);
    moveMouse(kInside1);
    ASSERT_TRUE(pumpUntil([] {
      POINT at{};
      return GetCursorPos(&at) && at.x == kInside1.x && at.y == kInside1.y;
    }));
  }
  void lockToMonitor1() {
    readyToLockMonitor1();
    StartForm->LockKurzorClick();
    ASSERT_TRUE(pumpUntil([] { return clipIs(kMonitor1); })) << describe(currentClip());
  }
};

// An unlocked Zentaro hooks no key, whichever key is chosen.
TEST_F(FreeKeyLockTest, TheKeyboardHookLivesOnlyWhileLockedWithAKeyChosen) {
  engine().setFreeKey(lock::FreeKey::ctrl);
  EXPECT_FALSE(engine().freeKeyHooked());
  lockToMonitor1();
  EXPECT_TRUE(engine().freeKeyHooked());
  engine().setFreeKey(lock::FreeKey::none);
  EXPECT_FALSE(engine().freeKeyHooked());
  engine().setFreeKey(lock::FreeKey::alt);
  EXPECT_TRUE(engine().freeKeyHooked()) << "a key chosen while locked counts at once";
  StartForm->LockKurzorClick();
  EXPECT_FALSE(engine().freeKeyHooked());
}

// The key counts from the moment the pointer is held, as a user who feels
// it held may press the key at once: pressed from another thread as soon as
// the clip is in force, while the lock is still going on (its tip and icon
// take as long as the clip under Wine), it frees the pointer.
TEST_F(FreeKeyLockTest, AKeyPressedAsSoonAsThePointerIsHeldFreesIt) {
  engine().setFreeKey(lock::FreeKey::shift);
  readyToLockMonitor1();
  std::atomic<bool> pressed{false};
  std::thread presser([&] {
    const ULONGLONG giveUp = GetTickCount64() + 5000;
    while (!clipIs(kMonitor1) && GetTickCount64() < giveUp) continue;
    sendKey(VK_SHIFT, true);
    pressed = true;
  });
  StartForm->LockKurzorClick();
  // The press waits for the engine's hook, which runs on this thread.
  const bool sent = pumpUntil([&] { return pressed.load(); }, 8000);
  presser.join();
  ASSERT_TRUE(sent);
  EXPECT_TRUE(pumpUntil([] { return clipIs(freeClip()); })) << "still held: " << describe(currentClip());
  sendKey(VK_SHIFT, false);
  EXPECT_TRUE(pumpUntil([] { return clipIs(kMonitor1); })) << "released inside: " << describe(currentClip());
}

TEST_F(FreeKeyLockTest, AReleaseTheHookNeverSawIsCaughtByTheTimerStep) {
  engine().setFreeKey(lock::FreeKey::ctrl);
  SwallowNextCtrl swallow;
  lockToMonitor1();
  // The timer is held back so that nothing but its step, run by hand, can
  // catch the release.
  StartForm->Timer1.setEnabled(false);
  swallow.arm();
  sendKey(VK_CONTROL, true);
  ASSERT_TRUE(pumpUntil([] { return clipIs(freeClip()); })) << "the engine saw the press";
  ASSERT_TRUE(swallow.swallowed());
  EXPECT_GE(GetAsyncKeyState(VK_CONTROL), 0) << "the system saw none";
  pumpFor(300);
  EXPECT_TRUE(clipIs(freeClip())) << "no release comes: " << describe(currentClip());

  StartForm->Timer1Timer();
  EXPECT_TRUE(clipIs(kMonitor1)) << "the timer step found the key up: " << describe(currentClip());
}

// Ctrl is a part of the monitor 2 shortcut: held as the free key, the
// shortcut still moves the lock there, and on its release the pointer,
// outside the new area, stays free until it enters it.
TEST_F(FreeKeyLockTest, AShortcutPressedWhileTheKeyIsHeldActsAndTheReleaseFollowsTheNewArea) {
  if (ui::monitors().size() < 2) GTEST_SKIP() << "needs monitor 2";
  TFHOT& dialog = *forms().FHOT;
  dialog.HotKey4.setValue(shortcut::toFieldValue(shortcut::kCtrl | shortcut::kAlt | VK_F7));
  dialog.XiButton7Click();
  engine().setFreeKey(lock::FreeKey::ctrl);
  lockToMonitor1();

  sendKey(VK_CONTROL, true);
  ASSERT_TRUE(pumpUntil([] { return clipIs(freeClip()); }));
  sendKey(VK_MENU, true);
  pressKey(VK_F7);
  sendKey(VK_MENU, false);
  ASSERT_TRUE(pumpUntil([&] { return fmain->checkedMode() == lock::kModeMonitor2; }));
  pumpFor(300);
  EXPECT_TRUE(clipIs(freeClip())) << "still held: " << describe(currentClip());

  sendKey(VK_CONTROL, false);
  pumpFor(300);
  EXPECT_TRUE(clipIs(freeClip())) << "outside monitor 2: " << describe(currentClip());
  SetCursorPos(2500, 500);
  moveMouse({2500, 500});
  EXPECT_TRUE(pumpUntil([] { return clipIs(kMonitor2); })) << describe(currentClip());
  EXPECT_TRUE(StartForm->locked());
  EXPECT_EQ(StartForm->tip(), "Monitor 2 [ Lock ]");
}

}  // namespace
