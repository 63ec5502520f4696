// A game's own clip inside the lock's area, in process: a window of the test
// stands in for the game in front. With the step timer slowed to a minute,
// only the system's report of another window coming to the front can give
// the lock's area back in time.

#include <gtest/gtest.h>

#include "tests/OtherProgram.h"
#include "tests/win/AppFixture.h"

using namespace testsupport;

namespace {

constexpr RECT kMonitor1{0, 0, 1920, 1080};
constexpr RECT kGameClip{400, 300, 700, 600};
constexpr UINT kMinuteMs = 60000;

class StricterClipLockTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    game.setBounds({300, 200, 600, 450});
    game.show();
  }

  ui::Form game{{.className = "TGameWindow", .caption = "Game", .clientWidth = 600, .clientHeight = 450}};
};

TEST_F(StricterClipLockTest, GivesWayAtTheChangeOfTheWindowInFrontWhereTheSystemReportsIt) {
  SKIP_WITHOUT_WINDOW_EVENT("change of the window in front (EVENT_SYSTEM_FOREGROUND) of another process");
  OtherProgram notepad;
  ASSERT_NE(notepad.window(), nullptr) << notepad.whyNoWindow();
  bringToFront(game.handle());
  chooseMode(1);
  StartForm->LockKurzorClick();
  ASSERT_TRUE(pumpUntil([] { return clipIs(kMonitor1); })) << describe(currentClip());
  StartForm->Timer1.setInterval(kMinuteMs);

  ClipCursor(&kGameClip);
  StartForm->engine().step();  // the step that sees the game's clip appear
  ASSERT_TRUE(StartForm->engine().leavingStricterClip());
  EXPECT_TRUE(clipIs(kGameClip)) << describe(currentClip());

  const auto before = StartForm->engine().windowEvents();
  bringToFront(notepad.window());
  EXPECT_TRUE(pumpUntil([] { return clipIs(kMonitor1); }, 1500)) << describe(currentClip());
  const auto after = StartForm->engine().windowEvents();
  EXPECT_GT(after.foregroundChanges + after.focusChanges, before.foregroundChanges + before.focusChanges);
  EXPECT_FALSE(StartForm->engine().leavingStricterClip());
  StartForm->LockKurzorClick();
}

}  // namespace
