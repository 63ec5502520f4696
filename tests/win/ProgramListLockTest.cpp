// The list of programs in process: while a listed program's window is in
// front its row's lock holds and the tip names it, any other program brings
// the main choice back or, with "Only listed programs", a free pointer; the
// answer is kept while the window in front stays, and the change of the
// window in front brings the row's lock at once where the system reports it.

#include <gtest/gtest.h>

#include <string>

#include "lock/ProcessPath.h"
#include "tests/OtherProgram.h"
#include "tests/win/AppFixture.h"
#include "ui/SystemRect.h"

using namespace testsupport;

namespace {

constexpr RECT kMonitor1{0, 0, 1920, 1080};
constexpr UINT kMinuteMs = 60000;
constexpr RECT kOwnPlace{300, 200, 900, 650};

lock::ProgramRow row(const std::string& path, lock::ProgramLock lock) {
  lock::ProgramRow r;
  r.path = path;
  r.lock = lock;
  return r;
}

RECT secondMonitorOf() {
  const std::vector<ui::Rect>& monitors = lockChoice().monitors();
  return monitors.size() > 1 ? ui::toRECT(monitors[1]) : RECT{};
}

class ProgramListLockTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    own.setBounds({kOwnPlace.left, kOwnPlace.top, kOwnPlace.right - kOwnPlace.left, kOwnPlace.bottom - kOwnPlace.top});
    own.show();
    bringToFront(own.handle());
  }
  void TearDown() override {
    programList() = lock::ProgramList();
    AppFixture::TearDown();
  }

  // The main choice: monitor 1, the lock on.
  void lockOnMonitorOne() {
    chooseMode(1);
    StartForm->LockKurzorClick();
    ASSERT_TRUE(StartForm->locked());
  }

  const std::string ownExe = ProcessExePath(GetCurrentProcessId());
  ui::Form own{{.className = "TListedOwnWindow", .caption = "Listed window", .clientWidth = 600, .clientHeight = 450}};
};

TEST_F(ProgramListLockTest, TheRowOfTheProgramInFrontHoldsAndAnyOtherBringsTheMainChoiceOrFreedom) {
  OtherProgram notepad;
  ASSERT_NE(notepad.window(), nullptr) << notepad.whyNoWindow();
  EXPECT_FALSE(StartForm->listOnly.enabled()) << "greyed while no row is on";
  lock::ProgramRow area = row(ownExe, lock::ProgramLock::area);
  area.area = {100, 700, 50, 600};
  programList().setRows({row("C:\\Nowhere\\other.exe", lock::ProgramLock::monitor2), area});
  bringToFront(own.handle());
  lockOnMonitorOne();
  const RECT drawn{100, 50, 700, 600};
  EXPECT_TRUE(pumpUntil([&] { return clipIs(drawn); })) << describe(currentClip());
  EXPECT_EQ(StartForm->tip(), "zentaro_window_tests.exe [ Lock ]");
  EXPECT_EQ(StartForm->engine().heldProgram(), ownExe);

  // The same window in front: the next steps ask the system nothing more.
  const std::size_t lookups = StartForm->engine().listLookups();
  pumpFor(500);
  EXPECT_EQ(StartForm->engine().listLookups(), lookups);

  bringToFront(notepad.window());
  EXPECT_TRUE(pumpUntil([&] { return clipIs(kMonitor1); })) << describe(currentClip());
  EXPECT_EQ(StartForm->tip(), "Monitor 1 [ Lock ]");
  EXPECT_EQ(StartForm->engine().heldProgram(), "");

  EXPECT_TRUE(StartForm->listOnly.enabled());
  StartForm->listOnlyClick();
  EXPECT_TRUE(programList().listOnly());
  EXPECT_TRUE(StartForm->listOnly.checked());
  EXPECT_TRUE(pumpUntil([&] { return clipIs(freeClip()); })) << describe(currentClip());
  EXPECT_EQ(StartForm->tip(), "Only listed programs [ Lock ]");
  EXPECT_NE(readFile(settingsPath()).find("listonly=1"), std::string::npos) << "kept at once";

  // Each kind of row lock on the program in front.
  struct Case {
    lock::ProgramLock lock;
    RECT clip;
  };
  const Case cases[] = {{lock::ProgramLock::window, kOwnPlace},
                        {lock::ProgramLock::windowMonitor, kMonitor1},
                        {lock::ProgramLock::monitor2, secondMonitorOf()},
                        {lock::ProgramLock::monitor1, kMonitor1}};
  bringToFront(own.handle());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(lock::wordOf(c.lock)));
    programList().setRows({row(ownExe, c.lock)});
    EXPECT_TRUE(pumpUntil([&] { return clipIs(c.clip); })) << describe(currentClip());
  }

  // A row turned off holds nothing, and with none on the switch is no more.
  lock::ProgramRow off = row(ownExe, lock::ProgramLock::window);
  off.on = false;
  programList().setRows({off});
  EXPECT_TRUE(pumpUntil([&] { return clipIs(kMonitor1); })) << describe(currentClip());
  StartForm->LockKurzorClick();
  EXPECT_TRUE(clipIs(freeClip()));
}

// With the step timer slowed to a minute, only the system's report of the
// new window in front can bring the row's lock in time.
TEST_F(ProgramListLockTest, TheRowsLockComesAtTheChangeOfTheWindowInFrontWhereTheSystemReportsIt) {
  SKIP_WITHOUT_WINDOW_EVENT("change of the window in front (EVENT_SYSTEM_FOREGROUND) of another process");
  OtherProgram notepad;
  ASSERT_NE(notepad.window(), nullptr) << notepad.whyNoWindow();
  programList().setRows({row(ProcessExePath(notepad.processId()), lock::ProgramLock::monitor2)});
  bringToFront(own.handle());
  lockOnMonitorOne();
  ASSERT_TRUE(pumpUntil([&] { return clipIs(kMonitor1); })) << describe(currentClip());
  StartForm->Timer1.setInterval(kMinuteMs);
  const auto before = StartForm->engine().windowEvents();

  bringToFront(notepad.window());
  EXPECT_TRUE(pumpUntil([&] { return clipIs(secondMonitorOf()); }, 1500)) << describe(currentClip());
  const auto after = StartForm->engine().windowEvents();
  EXPECT_GT(after.foregroundChanges + after.focusChanges, before.foregroundChanges + before.focusChanges);

  bringToFront(own.handle());
  EXPECT_TRUE(pumpUntil([&] { return clipIs(kMonitor1); }, 1500)) << "and back: " << describe(currentClip());
  StartForm->LockKurzorClick();
}

}  // namespace

// Rows a tool or a hand wrote wrongly: one box at start-up names the file
// and each row, the rows hold nothing, and the file keeps them as written
// through the save at exit.
class BadProgramRowsTest : public AppFixture {
 protected:
  void writeSettingsBeforeStart() override { writeFile(settingsPath(), kStored); }
  static constexpr char kStored[] =
      "[Config]\r\nstart=1\r\n\r\n"
      "[Program1]\r\npath=C:\\Games\\a.exe\r\nlock=fullscreen\r\n\r\n"
      "[Program2]\r\npath=game.exe\r\nlock=window\r\n\r\n"
      "[Program3]\r\npath=C:\\Games\\b.exe\r\nlock=monitor1\r\n\r\n";
};

TEST_F(BadProgramRowsTest, AreReportedOnceInOneBoxHoldNothingAndStayInTheFile) {
  ASSERT_EQ(errors.size(), 1u);
  const std::string& box = errors.front();
  EXPECT_NE(box.find(settingsPath()), std::string::npos) << box;
  EXPECT_NE(box.find("[Program1] unknown lock: \"fullscreen\""), std::string::npos) << box;
  EXPECT_NE(box.find("[Program2] no full path to a program: game.exe"), std::string::npos) << box;
  EXPECT_EQ(box.find("[Program3]"), std::string::npos) << box;
  ASSERT_EQ(programList().rows().size(), 3u);
  EXPECT_FALSE(programList().rows()[0].holds());
  EXPECT_TRUE(programList().rows()[2].holds());

  StartForm->Close1Click();
  const std::string saved = readFile(settingsPath());
  EXPECT_NE(saved.find("[Program1]\r\npath=C:\\Games\\a.exe\r\nlock=fullscreen\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[Program2]\r\npath=game.exe\r\nlock=window\r\n"), std::string::npos) << saved;
}
