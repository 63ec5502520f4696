// Commands from the command line applied to the program's own windows: the
// lock's switch, the tray tip and the stored mode after each, the refusals,
// and the hand-over's guard against anything but another start of Zentaro.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CommandRunner.h"
#include "app/HandOver.h"
#include "lock/LockEngine.h"
#include "tests/win/AppFixture.h"
#include "ui/SystemRect.h"

using namespace testsupport;

namespace {

using commandline::Command;
using commandline::ExitCode;

struct Step {
  std::vector<Command> commands;
  ExitCode code;
  std::size_t stoppedAt;
  const char* tip;
};

// The lock engine's own window in this thread, where the system's display
// changes arrive.
HWND lockEngineWindow() {
  HWND window = nullptr;
  while ((window = FindWindowExW(nullptr, window, L"TLockEngine", nullptr)))
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) return window;
  return nullptr;
}

class CommandRunnerTest : public AppFixture {
 protected:
  void runSteps(const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const Step& step = steps[i];
      SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + commandline::encode(step.commands));
      const handover::Outcome outcome = commandrunner::apply(step.commands);
      EXPECT_EQ(outcome.code, step.code);
      EXPECT_EQ(outcome.stoppedAt, step.stoppedAt);
      EXPECT_EQ(StartForm->tip(), step.tip);
      EXPECT_FALSE(fmain->visible());
    }
  }
};

TEST_F(CommandRunnerTest, CommandsSwitchTheLockAndChooseModesAsTheTrayAndShortcutsDo) {
  runSteps({
      {{Command::lock}, ExitCode::applied, 0, "Monitor 1 [ Lock ]"},
      {{Command::lock}, ExitCode::applied, 0, "Monitor 1 [ Lock ]"},
      {{Command::toggle}, ExitCode::applied, 0, "Monitor 1 [ Unlock ]"},
      {{Command::unlock}, ExitCode::applied, 0, "Monitor 1 [ Unlock ]"},
      {{Command::monitor2, Command::lock}, ExitCode::applied, 0, "Monitor 2 [ Lock ]"},
      {{Command::area}, ExitCode::applied, 0, "User defined [ Lock ]"},
      {{Command::window, Command::unlock}, ExitCode::refused, 0, "User defined [ Lock ]"},
      {{Command::monitor1, Command::window, Command::unlock}, ExitCode::refused, 1, "Monitor 1 [ Lock ]"},
      {{Command::unlock, Command::exit, Command::lock}, ExitCode::applied, 0, "Monitor 1 [ Unlock ]"},
  });
  EXPECT_FALSE(StartForm->locked());
  EXPECT_NE(readFile(settingsPath()).find("start=1"), std::string::npos);
  // "/exit" asked the tray form to close, by a message for its loop.
  MSG message{};
  EXPECT_TRUE(PeekMessageW(&message, StartForm->handle(), WM_CLOSE, WM_CLOSE, PM_REMOVE));
}

// A command names the user's choice plainly: chosen while the settings
// window is open (which unconfirms the choice), it is confirmed, the window
// closes, and a lock after it holds at once and at every step.
TEST_F(CommandRunnerTest, AModeCommandedWhileTheSettingsWindowIsOpenIsConfirmedAndALockAfterItHolds) {
  StartForm->Setcursorarea1Click();
  ASSERT_TRUE(pumpUntil([] { return !lockChoice().confirmed(); })) << "the activation did not unconfirm";
  const handover::Outcome outcome = commandrunner::apply({Command::monitor2, Command::lock});
  EXPECT_EQ(outcome.code, ExitCode::applied);
  EXPECT_FALSE(fmain->visible());
  EXPECT_TRUE(StartForm->locked());
  // Wine lifts every clip when the window in front changes, as the settings
  // window's hiding does: the lock's next step puts it back.
  EXPECT_TRUE(pumpUntil([] { return clipIs(RECT{1920, 0, 3200, 1024}); })) << describe(currentClip());
  StartForm->Timer1Timer();
  EXPECT_TRUE(StartForm->locked()) << "the next step turned the lock off";
  EXPECT_FALSE(fmain->visible()) << "the next step asked to choose again";
  EXPECT_EQ(fmain->checkedMode(), lock::kModeMonitor2) << "the window shows the commanded mode";
}

// "/lock" and "/toggle" are applied only when the lock is on after them.
TEST_F(CommandRunnerTest, ALockThatCannotGoOnIsRefused) {
  enum class Why { targetClosed, leftUnconfirmed };
  for (const Why why : {Why::targetClosed, Why::leftUnconfirmed}) {
    SCOPED_TRACE(why == Why::targetClosed ? "the picked window closed" : "the settings window closed without OK");
    auto target = std::make_unique<ui::Form>(
        ui::FormOptions{.className = "TPicked", .caption = "Picked", .clientWidth = 300, .clientHeight = 200});
    target->show();
    fmain->applyPickedWindow(true, target->handle());
    ASSERT_EQ(commandrunner::apply({Command::window}).code, ExitCode::applied);
    if (why == Why::targetClosed) target.reset();
    if (why == Why::leftUnconfirmed) {
      StartForm->Setcursorarea1Click();
      ASSERT_TRUE(pumpUntil([] { return !lockChoice().confirmed(); }));
      fmain->xCloseClick();
    }
    for (const Command command : {Command::lock, Command::toggle}) {
      EXPECT_EQ(commandrunner::apply({command}).code, ExitCode::refused) << commandline::encode({command});
      EXPECT_FALSE(StartForm->locked());
      EXPECT_TRUE(clipIs(freeClip())) << describe(currentClip());
      if (fmain->visible()) fmain->xCloseClick();
    }
  }
}

// The monitors are the lock's own knowledge, renewed whenever the display
// changes: a monitor plugged in is offered at once, with no settings window
// opened in between.
TEST_F(CommandRunnerTest, MonitorTwoIsOfferedAsSoonAsTheDisplayChangeArrives) {
  const std::vector<ui::Rect> both = lockChoice().monitors();
  ASSERT_EQ(both.size(), 2u) << "needs the two-monitor display";
  lockChoice().setMonitors({both[0]});  // as before monitor 2 was plugged in
  EXPECT_EQ(commandrunner::apply({Command::monitor2}).code, ExitCode::refused);
  const HWND engineWindow = lockEngineWindow();
  ASSERT_NE(engineWindow, nullptr);
  SendMessageW(engineWindow, WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  EXPECT_EQ(commandrunner::apply({Command::monitor2, Command::lock}).code, ExitCode::applied);
  EXPECT_TRUE(clipIs(RECT{1920, 0, 3200, 1024})) << describe(currentClip());
}

// The chosen screen, not its number: a list of monitors without it (sleep,
// an unplug) frees the pointer with a tip that says the lock waits; the
// real list back holds it again; a list in another order keeps the same
// screen under its new number.
TEST_F(CommandRunnerTest, AChosenMonitorIsWaitedForWhileGoneAndFollowedToItsNewNumber) {
  const std::vector<ui::Rect> both = lockChoice().monitors();
  ASSERT_EQ(both.size(), 2u) << "needs the two-monitor display";
  std::vector<std::string> ids;
  for (const lock::MonitorEntry& entry : lockChoice().monitorEntries()) ids.push_back(entry.id);
  for (const std::string& id : ids) EXPECT_EQ(id.rfind("\\\\?\\DISPLAY", 0), 0u) << "the system names the screen: " << id;
  runSteps({{{Command::monitor2, Command::lock}, ExitCode::applied, 0, "Monitor 2 [ Lock ]"},
            {{Command::monitor3}, ExitCode::refused, 0, "Monitor 2 [ Lock ]"}});
  EXPECT_NE(readFile(settingsPath()).find("monitorid=" + ids[1]), std::string::npos) << readFile(settingsPath());
  lock::LockEngine& engine = *forms().lockEngine;

  lockChoice().setMonitors({both[0]}, {ids[0]});
  engine.step();
  EXPECT_TRUE(engine.waitingForMonitor());
  EXPECT_TRUE(clipIs(freeClip())) << describe(currentClip());
  EXPECT_EQ(StartForm->tip(), "Monitor 2 - waiting [ Lock ]");

  const HWND engineWindow = lockEngineWindow();
  ASSERT_NE(engineWindow, nullptr);
  SendMessageW(engineWindow, WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  EXPECT_FALSE(engine.waitingForMonitor());
  EXPECT_TRUE(clipIs(ui::toRECT(both[1]))) << describe(currentClip());
  EXPECT_EQ(StartForm->tip(), "Monitor 2 [ Lock ]");

  lockChoice().setMonitors({both[1], both[0]}, {ids[1], ids[0]});
  engine.choiceChanged();
  EXPECT_EQ(lockChoice().mode(), lock::Mode::monitor1) << "the same screen, now monitor 1";
  EXPECT_TRUE(clipIs(ui::toRECT(both[1]))) << describe(currentClip());
  EXPECT_EQ(StartForm->tip(), "Monitor 1 [ Lock ]");
}

// A remembered program that is not running is still a window to lock to:
// the lock waits for it, as it does when switched on from the tray.
class CommandRunnerRememberedProgramTest : public CommandRunnerTest {
 protected:
  void writeSettingsBeforeStart() override {
    writeFile(settingsPath(), "[Config]\r\nstart=1\r\nprogram=C:\\Games\\NotRunning.exe\r\n\r\n");
  }
};

TEST_F(CommandRunnerRememberedProgramTest, WindowModeIsTakenAndTheLockWaitsForTheProgram) {
  runSteps({{{Command::window, Command::lock}, ExitCode::applied, 0, "NotRunning.exe - waiting [ Lock ]"}});
  EXPECT_TRUE(forms().lockEngine->waitingForProgram());
  EXPECT_NE(readFile(settingsPath()).find("start=3"), std::string::npos);
}

TEST(HandOver, AnswersTellEveryExitCodeAndAWindowThatIgnoredTheMessageRefused) {
  for (const handover::Outcome outcome :
       {handover::Outcome{ExitCode::applied, 0}, handover::Outcome{ExitCode::refused, 3},
        handover::Outcome{ExitCode::unknownArgument, 0}, handover::Outcome{ExitCode::otherCopyNotAnswering, 0},
        handover::Outcome{ExitCode::otherCopyOutOfReach, 0}}) {
    const LRESULT answer = handover::answerFor(outcome);
    EXPECT_NE(answer, 0);
    EXPECT_EQ(handover::outcomeOf(answer).code, outcome.code);
    EXPECT_EQ(handover::outcomeOf(answer).stoppedAt, outcome.stoppedAt);
  }
  EXPECT_EQ(handover::outcomeOf(0).code, ExitCode::refused);
  EXPECT_EQ(handover::outcomeOf(0x10000 | 5).code, ExitCode::refused) << "a code no copy answers";
}

// A message this process sends itself is never a hand-over, even with the
// right tag and text: the hand-over comes from another start.
TEST(HandOver, ItsOwnProcessIsNoSender) {
  const ui::UniqueWindow window(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                                GetModuleHandleW(nullptr), nullptr));
  EXPECT_EQ(handover::send(window.get(), window.get(), {Command::lock}).code, ExitCode::refused);
}

}  // namespace
