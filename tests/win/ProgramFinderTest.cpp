// The program behind a window, with real windows of other processes (copies
// of the sample program): the lock finds a remembered program's windows by
// the picker's rules, untitled and tool windows too, the largest when none
// is in front; a frame host's window answers for the app whose content it
// holds, in the finder, the path asked for the picker's tiles and the list
// of programs' row in front.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/AppFolder.h"
#include "lock/ListedFront.h"
#include "lock/ProcessPath.h"
#include "lock/ProgramFinder.h"
#include "lock/ProgramList.h"
#include "tests/SampleProgramRun.h"
#include "tests/win/AppFixture.h"
#include "ui/WideText.h"

using namespace testsupport;

namespace {

constexpr RECT kPlace{300, 200, 900, 700};
constexpr RECT kSmallPlace{1000, 200, 1200, 350};
// Longer than Wine takes to hand the front on after a change.
constexpr int kFrontSettleMs = 150;

// The sample program under a name of its own, beside the tests: another
// program to the system, which tells programs by their executable.
std::string sampleCopy(const char* name) {
  const std::string copy = AppFolder() + name;
  CopyFileW(ui::wide(AppFolder() + "SampleProgram.exe").c_str(), ui::wide(copy).c_str(), FALSE);
  return copy;
}

bool bringToFront(HWND window) {
  return waitUntil(
      [&] {
        if (GetForegroundWindow() != window) SetForegroundWindow(window);
        Sleep(kFrontSettleMs);
        return GetForegroundWindow() == window;
      },
      5000);
}

TEST(ProgramFinder, FindsEveryWindowThePickerListsWhateverItsTitleOrStyleAndNoOther) {
  const std::string program = sampleCopy("FinderSample.exe");
  struct Case {
    const char* what;
    const char* title;
    bool tool;
    RECT place;
    bool found;
  };
  for (const Case& c : {
           Case{"untitled", "", false, kPlace, true},
           Case{"a tool window", "Palette", true, kPlace, true},
           Case{"an untitled tool window", "", true, kPlace, true},
           Case{"narrower than a picture", "Narrow", false, {300, 200, 315, 700}, false},
           Case{"lower than a picture", "", false, {300, 200, 900, 215}, false},
           Case{"an excluded title", "Preview-105202", false, kPlace, false},
       }) {
    SCOPED_TRACE(c.what);
    SampleProgram sample(program, c.title, c.place, {}, {.tool = c.tool});
    ASSERT_NE(sample.window(), nullptr) << "exit code " << sample.exitCode();
    EXPECT_EQ(lock::targetable(sample.window()), c.found);
    EXPECT_EQ(lock::findProgramWindow(program), c.found ? sample.window() : nullptr);
  }
}

TEST(ProgramFinder, TheProgramsLargestWindowWinsOverItsSmallToolWindowWhileNeitherIsInFront) {
  const std::string program = sampleCopy("FinderSample.exe");
  SampleProgram main(program, "", kPlace);
  SampleProgram palette(program, "Palette", kSmallPlace, {}, {.tool = true});
  SampleProgram other(sampleCopy("OtherSample.exe"), "Other", {100, 100, 200, 200});
  ASSERT_NE(main.window(), nullptr) << main.whyNoWindow();
  ASSERT_NE(palette.window(), nullptr) << palette.whyNoWindow();
  ASSERT_TRUE(bringToFront(other.window()));
  EXPECT_EQ(lock::findProgramWindow(program), main.window());
  ASSERT_TRUE(bringToFront(palette.window()));
  EXPECT_EQ(lock::findProgramWindow(program), palette.window()) << "the window in front wins";
}

// A frame host's window, and another process's content of the app's class
// put inside it, as the system builds an app of the Store.
class HostedApp : public ::testing::Test {
 protected:
  const std::string frameHost = sampleCopy("FrameHost.exe");
  const std::string app = sampleCopy("HostedApp.exe");
  SampleProgram frame{frameHost, "Hosted app", kPlace, {}, {.windowClass = kFrameHostClass}};
  std::unique_ptr<SampleProgram> content = hostIn(frame.window(), kHostedContentClass);

  std::unique_ptr<SampleProgram> hostIn(HWND host, const wchar_t* windowClass) const {
    return std::make_unique<SampleProgram>(app, "", kPlace, std::string(),
                                           SampleStyle{.windowClass = windowClass, .into = host});
  }
  void SetUp() override {
    ASSERT_NE(frame.window(), nullptr) << frame.whyNoWindow();
    ASSERT_NE(content->window(), nullptr)
        << "the content was not put into the frame: exit code " << content->exitCode();
  }
};

TEST_F(HostedApp, TheFrameAnswersForTheAppAndForTheFrameHostOnceTheContentLeaves) {
  EXPECT_EQ(GetAncestor(content->window(), GA_PARENT), frame.window());
  EXPECT_EQ(hostedAppProcess(frame.window()), content->processId());
  EXPECT_EQ(programProcessOf(frame.window()), content->processId());
  EXPECT_TRUE(lock::sameProgram(WindowExePath(frame.window()), app)) << WindowExePath(frame.window());
  EXPECT_EQ(lock::findProgramWindow(app), frame.window());
  EXPECT_EQ(lock::findProgramWindow(frameHost), nullptr) << "the frame host shows no window of its own";
  EXPECT_EQ(hostedAppProcess(content->window()), 0u) << "the content is no frame";

  content->close();
  EXPECT_EQ(hostedAppProcess(frame.window()), 0u);
  EXPECT_TRUE(lock::sameProgram(WindowExePath(frame.window()), frameHost)) << WindowExePath(frame.window());
  EXPECT_EQ(lock::findProgramWindow(frameHost), frame.window());
  EXPECT_EQ(lock::findProgramWindow(app), nullptr);
}

// Only the frame's class and the content's class together make a hosted
// app: any other window answers for its own program.
TEST_F(HostedApp, AnotherClassOnEitherSideMakesNoHostedApp) {
  SampleProgram plain(frameHost, "Plain host", kSmallPlace);
  ASSERT_NE(plain.window(), nullptr) << plain.whyNoWindow();
  const auto inPlain = hostIn(plain.window(), kHostedContentClass);
  ASSERT_NE(inPlain->window(), nullptr) << inPlain->exitCode();
  EXPECT_EQ(hostedAppProcess(plain.window()), 0u);
  EXPECT_TRUE(lock::sameProgram(WindowExePath(plain.window()), frameHost)) << WindowExePath(plain.window());

  content->close();
  const auto otherContent = hostIn(frame.window(), L"OtherContent");
  ASSERT_NE(otherContent->window(), nullptr) << otherContent->exitCode();
  EXPECT_EQ(hostedAppProcess(frame.window()), 0u);
  EXPECT_TRUE(lock::sameProgram(WindowExePath(frame.window()), frameHost)) << WindowExePath(frame.window());
}

TEST_F(HostedApp, TheListsRowForTheAppHoldsWhileItsFrameIsInFront) {
  lock::ProgramList list;
  lock::ProgramRow row;
  row.path = app;
  list.setRows({row});
  lock::ListedFront listed(list);
  SampleProgram other(frameHost, "Other", kSmallPlace);
  ASSERT_TRUE(bringToFront(other.window()));
  EXPECT_FALSE(listed.look()) << "another program in front holds no row";

  ASSERT_TRUE(bringToFront(frame.window()));
  const std::optional<lock::ListedFront::Held> held = listed.look();
  ASSERT_TRUE(held);
  EXPECT_EQ(held->row, 0u);
  EXPECT_EQ(held->front, frame.window());
}

// Every app of the Store shows in a frame of the same frame host process
// (here the test's own, beside the in-process Zentaro): with "Only while it
// is in front", another app's frame in front is another program, so the
// pointer goes free; the target's frame back in front holds it again.
class TwoHostedAppsTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    for (ui::Form* frame : {&frameA, &frameB}) frame->show();
    frameA.setBounds({kPlace.left, kPlace.top, kPlace.right - kPlace.left, kPlace.bottom - kPlace.top});
    frameB.setBounds({1000, 200, 500, 400});
  }

  std::unique_ptr<SampleProgram> hostIn(const ui::Form& frame, const char* appName) const {
    return std::make_unique<SampleProgram>(sampleCopy(appName), "", kPlace, std::string(),
                                           SampleStyle{.windowClass = kHostedContentClass, .into = frame.handle()});
  }

  ui::Form frameA{
      {.className = ui::narrow(kFrameHostClass), .caption = "App A", .clientWidth = 500, .clientHeight = 400}};
  ui::Form frameB{
      {.className = ui::narrow(kFrameHostClass), .caption = "App B", .clientWidth = 500, .clientHeight = 400}};
};

TEST_F(TwoHostedAppsTest, OnlyWhileInFrontTellsTheirFramesApart) {
  const auto appA = hostIn(frameA, "HostedAppA.exe");
  const auto appB = hostIn(frameB, "HostedAppB.exe");
  ASSERT_NE(appA->window(), nullptr) << appA->exitCode();
  ASSERT_NE(appB->window(), nullptr) << appB->exitCode();
  RECT area{};
  GetWindowRect(frameA.handle(), &area);

  bringToFront(frameA.handle());
  lockChoice().setOnlyInFront(true);
  lockChoice().setTarget(frameA.handle());
  chooseMode(3);
  StartForm->LockKurzorClick();
  ASSERT_TRUE(pumpUntil([&] { return clipIs(area); })) << describe(currentClip());

  bringToFront(frameB.handle());
  EXPECT_TRUE(pumpUntil([] { return clipIs(freeClip()); }, 1000)) << "app B in front: " << describe(currentClip());
  bringToFront(frameA.handle());
  EXPECT_TRUE(pumpUntil([&] { return clipIs(area); }, 1000)) << "app A back: " << describe(currentClip());
  StartForm->LockKurzorClick();
  lockChoice().setOnlyInFront(false);
}

}  // namespace
