// The remembered program in process: the lock stays on and waits with the
// program's name in the tip while no window of it shows, holds the window
// that appears, waits again when it closes; unchecking the box stores the
// window mode as before.

#include <gtest/gtest.h>

#include <string>

#include "lock/ProcessPath.h"
#include "tests/SampleProgramRun.h"
#include "tests/win/AppFixture.h"

using namespace testsupport;

namespace {

// SampleProgram.exe (built beside the tests) showing one window at `at`.
class Sample {
 public:
  explicit Sample(RECT at) {
    std::wstring command = L"\"" + ui::wide(AppFolder() + "SampleProgram.exe") + L"\" Sample " +
                           std::to_wstring(at.left) + L" " + std::to_wstring(at.top) + L" " +
                           std::to_wstring(at.right) + L" " + std::to_wstring(at.bottom);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_);
  }
  ~Sample() { end(); }
  Sample(const Sample&) = delete;
  Sample& operator=(const Sample&) = delete;

  bool started() const { return started_; }
  void end() {
    if (!started_) return;
    TerminateProcess(info_.hProcess, 0);
    WaitForSingleObject(info_.hProcess, 5000);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
    started_ = false;
  }

 private:
  PROCESS_INFORMATION info_{};
  bool started_ = false;
};

class RememberedProgramTest : public AppFixture {
 protected:
  void writeSettingsBeforeStart() override {
    writeFile(settingsPath(), "[Config]\r\nstart=3\r\nprogram=" + AppFolder() + "SampleProgram.exe\r\n\r\n");
  }
};

TEST_F(RememberedProgramTest, TheLockWaitsWithTheProgramsTipAndHoldsEachWindowOfItThatShows) {
  EXPECT_EQ(fmain->checkedMode(), 3) << "start=3 with a program is window mode";
  EXPECT_TRUE(fmain->cbRemember.checked());
  StartForm->LockKurzorClick();
  EXPECT_TRUE(StartForm->locked());
  EXPECT_EQ(StartForm->tip(), "SampleProgram.exe - waiting [ Lock ]");
  EXPECT_EQ(StartForm->trayIcon(), StartForm->lockedIcon()) << "the icon shows the lock on";
  EXPECT_TRUE(clipIs(freeClip())) << describe(currentClip());

  for (const RECT at : {RECT{300, 200, 900, 700}, RECT{200, 100, 700, 500}}) {
    Sample sample(at);
    ASSERT_TRUE(sample.started());
    EXPECT_TRUE(pumpUntil([&] { return clipIs(at); }, 5000)) << describe(currentClip());
    EXPECT_EQ(StartForm->tip(), "Windows application [ Lock ]");
    EXPECT_NE(fmain->Edit1.text().find("Sample - ["), std::string::npos) << fmain->Edit1.text();
    sample.end();
    EXPECT_TRUE(pumpUntil([&] { return StartForm->engine().waitingForProgram(); }, 2000));
    EXPECT_TRUE(StartForm->locked()) << "a closed window does not switch the lock off";
    EXPECT_EQ(fmain->checkedMode(), 3);
    EXPECT_EQ(StartForm->tip(), "SampleProgram.exe - waiting [ Lock ]");
    EXPECT_TRUE(clipIs(freeClip())) << describe(currentClip());
  }
  StartForm->LockKurzorClick();
  EXPECT_EQ(StartForm->tip(), "Windows application [ Unlock ]");
}

// With the step timer slowed to a minute, only the events of the window's
// creation or showing can hold it in time. Wine 8 raises the creation event
// for another process (not the showing), Wine 10 both.
TEST_F(RememberedProgramTest, ItsWindowIsHeldAsItShowsWhereTheSystemReportsIt) {
  constexpr UINT kMinuteMs = 60000;
  StartForm->LockKurzorClick();
  ASSERT_TRUE(StartForm->engine().waitingForProgram());
  StartForm->Timer1.setInterval(kMinuteMs);
  const std::size_t eventsBefore = StartForm->engine().programWindowEvents();

  const RECT at{300, 200, 900, 700};
  Sample sample(at);
  ASSERT_TRUE(sample.started());
  EXPECT_TRUE(pumpUntil([&] { return clipIs(at); }, 3000)) << describe(currentClip());
  EXPECT_GT(StartForm->engine().programWindowEvents(), eventsBefore);
  StartForm->LockKurzorClick();
}

TEST_F(RememberedProgramTest, UncheckingTheBoxForgetsTheProgramAndStoresWindowModeAsBefore) {
  fmain->cbRemember.setChecked(false);
  fmain->cbRememberClick();  // as a click leaves it: toggled, then told
  EXPECT_TRUE(fmain->rememberedProgram().empty());
  fmain->XiButton2Click();
  const std::string stored = readFile(settingsPath());
  EXPECT_NE(stored.find("start=0"), std::string::npos) << stored;
  EXPECT_EQ(stored.find("program"), std::string::npos) << stored;
}

// An app of the Store remembered: its frame shows before the app's content
// is put inside it, and the frame, the top-level window, is what is held.
class RememberedHostedAppTest : public AppFixture {
 protected:
  void writeSettingsBeforeStart() override {
    for (const std::string& copy : {frameHost, app})
      CopyFileW(ui::wide(AppFolder() + "SampleProgram.exe").c_str(), ui::wide(copy).c_str(), FALSE);
    writeFile(settingsPath(), "[Config]\r\nstart=3\r\nprogram=" + app + "\r\n\r\n");
  }
  const std::string frameHost = AppFolder() + "FrameHost.exe";
  const std::string app = AppFolder() + "HostedApp.exe";
};

// With the step timer slowed to a minute, only the report of the content's
// creation can hold the frame in time.
TEST_F(RememberedHostedAppTest, TheFrameIsHeldAsTheAppsContentArrivesInItWhereTheSystemReportsIt) {
  constexpr UINT kMinuteMs = 60000;
  const RECT at{300, 200, 900, 700};
  SampleProgram frame(frameHost, "Hosted app", at, {}, {.windowClass = kFrameHostClass});
  ASSERT_NE(frame.window(), nullptr) << frame.whyNoWindow();
  StartForm->LockKurzorClick();
  ASSERT_TRUE(StartForm->engine().waitingForProgram()) << "the frame alone shows no app";
  StartForm->Timer1.setInterval(kMinuteMs);

  SampleProgram content(app, "", at, {}, {.windowClass = kHostedContentClass, .into = frame.window()});
  ASSERT_NE(content.window(), nullptr) << content.whyNoWindow();
  EXPECT_TRUE(pumpUntil([&] { return lockChoice().target() == frame.window() && clipIs(at); }, 3000))
      << describe(currentClip());
  StartForm->LockKurzorClick();
}

}  // namespace
