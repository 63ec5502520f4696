// The lock engine on real windows: the toggle, the 125 ms step in every mode,
// the window mode following a real window, and the tray tips.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chrome/BtChkBox.h"
#include "hotkeys/uhot.h"
#include "lock/LockEngine.h"
#include "lock/LockHost.h"
#include "lock/LockLogic.h"
#include "tests/win/AppFixture.h"
#include "ui/Screen.h"

using namespace testsupport;

namespace {

using LockEngineTest = AppFixture;

class TargetWindow : public ui::Form {
 public:
  TargetWindow()
      : ui::Form({.className = "TLockTarget", .caption = "Lock target", .clientWidth = 400, .clientHeight = 300}) {
    setBounds({300, 200, 400, 300});
  }
};

TEST_F(LockEngineTest, StartUpConfirmsTheStoredModeButClipsNothingWhileUnlocked) {
  EXPECT_EQ(fmain->checkedMode(), 1);
  EXPECT_EQ(lockChoice().tipMode(), 1);
  EXPECT_TRUE(lockChoice().confirmed());
  EXPECT_TRUE(forms().lockEngine->armed());
  EXPECT_EQ(StartForm->tip(), "Monitor 1 [ Unlock ]");
  EXPECT_TRUE(StartForm->Timer1.enabled()) << "one step runs after start-up";

  StartForm->Timer1Timer();
  EXPECT_FALSE(StartForm->Timer1.enabled()) << "an idle program has no periodic work";
  EXPECT_TRUE(sameRect(currentClip(), freeClip())) << describe(currentClip());
}

TEST_F(LockEngineTest, ToggleLocksAndReleasesAtOnceInEveryMode) {
  lockChoice().setUserRect({100, 900, 50, 700});
  struct Case {
    int32_t mode;
    RECT area;
    const char* lockTip;
    const char* unlockTip;
  };
  const Case cases[] = {
      {0, {100, 50, 900, 700}, "User defined [ Lock ]", "User defined [ Unlock ]"},
      {1, {0, 0, 1920, 1080}, "Monitor 1 [ Lock ]", "Monitor 1 [ Unlock ]"},
      {2, {1920, 0, 3200, 1024}, "Monitor 2 [ Lock ]", "Monitor 2 [ Unlock ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lockTip);
    chooseMode(c.mode);
    StartForm->LockKurzorClick();
    EXPECT_TRUE(StartForm->locked());
    EXPECT_EQ(StartForm->tip(), c.lockTip);
    EXPECT_TRUE(StartForm->Timer1.enabled());
    EXPECT_TRUE(sameRect(currentClip(), c.area)) << "turning the lock on clips at once: " << describe(currentClip());

    ClipCursor(nullptr);  // someone else resets the clip
    StartForm->Timer1Timer();
    EXPECT_TRUE(sameRect(currentClip(), c.area)) << "restored within one step";

    StartForm->LockKurzorClick();
    EXPECT_FALSE(StartForm->locked());
    EXPECT_EQ(StartForm->tip(), c.unlockTip);
    EXPECT_FALSE(StartForm->Timer1.enabled());
    EXPECT_TRUE(sameRect(currentClip(), freeClip())) << "released at once";
  }
}

TEST_F(LockEngineTest, ToggleWithNoModeBoxReleasesAndLeavesTheTipAlone) {
  chooseMode(1);
  StartForm->LockKurzorClick();
  StartForm->Timer1Timer();
  fmain->checkMode(std::nullopt);
  const std::string tipBefore = StartForm->tip();

  StartForm->LockKurzorClick();
  EXPECT_FALSE(StartForm->locked());
  EXPECT_TRUE(sameRect(currentClip(), freeClip()));
  EXPECT_EQ(StartForm->tip(), tipBefore);
}

TEST_F(LockEngineTest, UnconfirmedSettingsTurnTheLockOffAndShowTheSettingsWindow) {
  chooseMode(2);
  StartForm->LockKurzorClick();
  lockChoice().setConfirmed(false);  // as after the settings window was activated

  StartForm->Timer1Timer();
  EXPECT_FALSE(StartForm->locked());
  EXPECT_EQ(StartForm->tip(), "Monitor 2 [ Unlock ]");
  EXPECT_TRUE(fmain->visible());
  EXPECT_FALSE(forms().lockEngine->armed());
  EXPECT_TRUE(sameRect(currentClip(), freeClip()));
  fmain->XiButton2Click();
  EXPECT_FALSE(StartForm->locked()) << "OK confirms, but does not lock again";
}

// What the tray would show of an engine of the test's own, each with the
// clip at the moment it is shown.
struct RecordingDisplay : lock::LockDisplay {
  struct Shown {
    std::string what;
    RECT clip;
  };
  void showLocked(bool locked) override { seen.push_back({locked ? "locked" : "unlocked", currentClip()}); }
  void showTip(const std::string& text) override { seen.push_back({text, currentClip()}); }
  void showNotice(const std::string& text) override { seen.push_back({"notice: " + text, currentClip()}); }
  std::vector<Shown> seen;
};

struct AskingPrompt : lock::ChoicePrompt {
  bool choosing() const override { return false; }
  void askToChoose() override { asked = true; }
  bool asked = false;
};

// The pointer comes first: when the tip and the icon show, the clip is
// already there. A step that finds the area unconfirmed has the last word:
// its prompt, and no lock.
TEST_F(LockEngineTest, TheLockClipsBeforeItsTipAndIconShowAndAnUnconfirmedAreaHasTheLastWord) {
  LockState state;
  lock::LockChoice choice;
  choice.setConfirmed(true);
  choice.setMode(lock::Mode::monitor1);
  RecordingDisplay display;
  AskingPrompt chooser;
  const lock::ProgramList list;
  lock::LockEngine engine(state, choice, list, display);
  engine.setPrompt(&chooser);
  engine.setArmed(true);
  ClipCursor(nullptr);
  engine.toggle();
  ASSERT_TRUE(engine.locked());
  const RECT monitor1{0, 0, 1920, 1080};
  ASSERT_EQ(display.seen.size(), 2u);
  EXPECT_EQ(display.seen[0].what, "Monitor 1 [ Lock ]");
  EXPECT_EQ(display.seen[1].what, "locked");
  for (const auto& shown : display.seen)
    EXPECT_TRUE(sameRect(shown.clip, monitor1)) << shown.what << ": " << describe(shown.clip);

  engine.toggle();
  EXPECT_FALSE(engine.locked());
  choice.setConfirmed(false);
  display.seen.clear();
  engine.toggle();
  EXPECT_FALSE(engine.locked());
  EXPECT_TRUE(chooser.asked);
  ASSERT_FALSE(display.seen.empty());
  EXPECT_EQ(display.seen.back().what, "Monitor 1 [ Unlock ]") << "the prompt's tip, not the lock's";
  for (const auto& shown : display.seen) EXPECT_NE(shown.what, "locked");
  EXPECT_TRUE(sameRect(currentClip(), freeClip())) << describe(currentClip());
}

TEST_F(LockEngineTest, WindowModeFollowsTheTargetAndFreesThePointerWhileTheLeftButtonIsDown) {
  TargetWindow target;
  target.show();
  lockChoice().setTarget(target.handle());
  chooseMode(3);
  StartForm->LockKurzorClick();
  EXPECT_EQ(StartForm->tip(), "Windows application [ Lock ]");

  StartForm->Timer1Timer();
  EXPECT_TRUE(sameRect(currentClip(), RECT{300, 200, 700, 500})) << describe(currentClip());

  target.setBounds({600, 400, 500, 250});
  StartForm->Timer1Timer();
  EXPECT_TRUE(sameRect(currentClip(), RECT{600, 400, 1100, 650})) << "the area follows the window";

  sendMouse(MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(pumpUntil([] { return lockState().LeftButtonDown; })) << "the mouse hook saw no press";
  StartForm->Timer1Timer();
  EXPECT_TRUE(sameRect(currentClip(), freeClip())) << "free while the button is held";
  sendMouse(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(pumpUntil([] { return !lockState().LeftButtonDown; }));
  StartForm->Timer1Timer();
  EXPECT_TRUE(sameRect(currentClip(), RECT{600, 400, 1100, 650}));
  StartForm->LockKurzorClick();
}

TEST_F(LockEngineTest, WindowModeDropsAHiddenOrDestroyedOrMissingTarget) {
  enum class Loss { hidden, destroyed, none };
  for (const Loss loss : {Loss::hidden, Loss::destroyed, Loss::none}) {
    SCOPED_TRACE(static_cast<int>(loss));
    auto target = std::make_unique<TargetWindow>();
    target->show();
    lockChoice().setTarget(loss == Loss::none ? nullptr : target->handle());
    fmain->Edit1.setText("Lock target - [C:\\] ");
    chooseMode(3);
    StartForm->LockKurzorClick();
    StartForm->Timer1Timer();
    if (loss == Loss::hidden) target->hide();
    if (loss == Loss::destroyed) target.reset();

    StartForm->Timer1Timer();
    EXPECT_FALSE(StartForm->locked());
    EXPECT_EQ(StartForm->tip(), lock::kNoSelectionTip);
    EXPECT_NE(fmain->checkedMode(), 3);
    EXPECT_EQ(fmain->Edit1.text(), "");
    EXPECT_FALSE(StartForm->Timer1.enabled());
    EXPECT_TRUE(sameRect(currentClip(), freeClip()));

    StartForm->LockKurzorClick();
    EXPECT_FALSE(StartForm->locked()) << "with no mode box checked the toggle only releases";
  }
}

// The window step lets messages through between reading the target and
// clipping to it. The lock shortcut waiting in the queue unlocks in that
// pause; the step must then leave the pointer free and the tray, the mode box
// and the description as the unlock left them, also when the target went
// away meanwhile.
TEST_F(LockEngineTest, AWindowStepStopsWhenTheMessagesItLetThroughUnlocked) {
  for (const bool targetGone : {false, true}) {
    SCOPED_TRACE(targetGone ? "target gone" : "target still there");
    auto target = std::make_unique<TargetWindow>();
    target->show();
    lockChoice().setTarget(target->handle());
    const std::string description = "Lock target - [C:\\] ";
    fmain->Edit1.setText(description);
    chooseMode(3);
    StartForm->LockKurzorClick();
    ASSERT_TRUE(sameRect(currentClip(), RECT{300, 200, 700, 500})) << describe(currentClip());
    if (targetGone) target.reset();

    PostMessageW(forms().FHOT->fisHotKey1.handle(), WM_HOTKEY, 0, 0);
    StartForm->Timer1Timer();
    EXPECT_FALSE(StartForm->locked()) << "the shortcut ran within the step";
    EXPECT_TRUE(sameRect(currentClip(), freeClip()))
        << "the step clipped after the unlock: " << describe(currentClip());
    EXPECT_EQ(StartForm->tip(), "Windows application [ Unlock ]");
    EXPECT_EQ(fmain->checkedMode(), 3);
    EXPECT_EQ(fmain->Edit1.text(), description);
    EXPECT_FALSE(StartForm->Timer1.enabled());
  }
}

// What a step run inside a pop-up menu's loop left of a key typed into the
// menu.
struct StepInMenu {
  static inline TStartForm* tray = nullptr;
  static inline bool inMenu = false;
  static inline bool keyLeft = false;
  static void CALLBACK run(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof(thread);
    inMenu = GetGUIThreadInfo(GetCurrentThreadId(), &thread) && (thread.flags & GUI_INMENUMODE) != 0;
    pressKey(VK_DOWN);
    tray->Timer1Timer();
    MSG key{};
    keyLeft = PeekMessageW(&key, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) && key.wParam == VK_DOWN;
    EndMenu();
  }
};

// The step runs from the timer, also while the tray menu's own loop runs on
// this thread: the keys typed into the menu wait in the same queue and must
// still be there for it after the step.
TEST_F(LockEngineTest, AWindowStepInsideAMenuLeavesItsKeysWaitingForIt) {
  TargetWindow target;
  target.show();
  SetForegroundWindow(target.handle());
  ASSERT_EQ(GetForegroundWindow(), target.handle());
  lockChoice().setTarget(target.handle());
  chooseMode(3);
  StartForm->LockKurzorClick();
  pumpFor(50);

  constexpr UINT kInsideTheMenuMs = 200;
  const ui::UniqueMenu menu(CreatePopupMenu());
  AppendMenuW(menu.get(), MF_STRING, 1, L"First");
  AppendMenuW(menu.get(), MF_STRING, 2, L"Second");
  StepInMenu::tray = StartForm;
  ASSERT_NE(SetTimer(nullptr, 0, kInsideTheMenuMs, StepInMenu::run), 0u);
  TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_NONOTIFY, 400, 300, target.handle(), nullptr);
  EXPECT_TRUE(StepInMenu::inMenu) << "the step ran inside the menu's loop";
  EXPECT_TRUE(StepInMenu::keyLeft) << "the step took the menu's key";
  EXPECT_TRUE(sameRect(currentClip(), RECT{300, 200, 700, 500})) << describe(currentClip());
  StartForm->LockKurzorClick();
}

TEST_F(LockEngineTest, NoClipIsAppliedWhileTheSettingsWindowIsOpen) {
  chooseMode(1);
  StartForm->LockKurzorClick();
  StartForm->Timer1Timer();
  StartForm->Setcursorarea1Click();
  EXPECT_TRUE(fmain->visible());
  EXPECT_TRUE(sameRect(currentClip(), freeClip())) << "opening the settings window releases the pointer";
  ASSERT_TRUE(pumpUntil([&] { return !lockChoice().confirmed(); })) << "activation unconfirms";
  StartForm->Timer1Timer();
  EXPECT_FALSE(StartForm->locked());
  EXPECT_TRUE(sameRect(currentClip(), freeClip()));
  ClipCursor(nullptr);
}

// Runs only with monitor 2 placed left of monitor 1 (see scripts/test.sh).
TEST_F(LockEngineTest, LeftArrangementClipsToEachMonitorsOwnRectangle) {
  chooseMode(2);
  StartForm->LockKurzorClick();
  StartForm->Timer1Timer();
  EXPECT_TRUE(sameRect(currentClip(), RECT{-1280, 0, 0, 1024})) << describe(currentClip());
  chooseMode(1);
  StartForm->Timer1Timer();
  EXPECT_TRUE(sameRect(currentClip(), RECT{0, 0, 1920, 1080})) << describe(currentClip());
  StartForm->LockKurzorClick();
}

// Runs only with monitor 1 alone (see scripts/test.sh): monitor 2 is gone
// while the lock is on in its mode, as when it is unplugged.
TEST_F(LockEngineTest, SingleMonitorModeTwoClipsNothingAndReportsNothing) {
  chooseMode(2);
  StartForm->LockKurzorClick();
  for (int step = 0; step < 3; ++step) StartForm->Timer1Timer();
  EXPECT_TRUE(StartForm->locked());
  EXPECT_TRUE(sameRect(currentClip(), freeClip())) << describe(currentClip());
  EXPECT_EQ(StartForm->tip(), "Monitor 2 - waiting [ Lock ]") << "the lock waits for its monitor";
  EXPECT_TRUE(errors.empty());
  StartForm->LockKurzorClick();
}

TEST_F(LockEngineTest, MouseHookNotesTheLeftButtonAnywhere) {
  EXPECT_FALSE(lockState().LeftButtonDown);
  moveMouse({2500, 600});  // on monitor 2, over no window of ours
  sendMouse(MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(pumpUntil([] { return lockState().LeftButtonDown; }));
  sendMouse(MOUSEEVENTF_RIGHTDOWN);
  sendMouse(MOUSEEVENTF_RIGHTUP);
  pumpFor(100);
  EXPECT_TRUE(lockState().LeftButtonDown) << "other buttons change nothing";
  sendMouse(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(pumpUntil([] { return !lockState().LeftButtonDown; }));
}

}  // namespace
