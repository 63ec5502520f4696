// Which clips of other programs the lock leaves alone.

#include <gtest/gtest.h>

#include "lock/StricterClip.h"

namespace {

using lock::StricterClip;

// The area the lock wants to enforce in every case. The game's clip lies strictly inside it.
const ui::Rect kArea{0, 0, 1920, 1080};
const ui::Rect kGameClip{100, 100, 900, 700};
// Only the addresses of these two matter: they serve as distinct window identities, and their
// values are never read.
int gameWindow;
int otherWindow;

StricterClip::Sight seeing(const ui::Rect& inForce, StricterClip::Window front,
                           std::optional<ui::Rect> own = std::nullopt) {
  // An absent own clip means the lock has no earlier clip to compare with.
  return {inForce, kArea, own, front};
}

TEST(StricterClip, OnlyAnotherProgramsClipWhollyInsideTheAreaIsLeftAlone) {
  struct Case {
    const char* what;
    ui::Rect inForce;
    std::optional<ui::Rect> own;
    StricterClip::Window front;
    bool left;
  };
  // Sharing edges with the area still counts as inside, but being equal to it does not. The lock's
  // own clip is recognised by comparing rectangles, so the same game clip is left alone or not
  // depending on what the lock last set.
  for (const Case c : {
           Case{"inside", kGameClip, std::nullopt, &gameWindow, true},
           Case{"touching the area's edges from inside", {0, 0, 1920, 500}, std::nullopt, &gameWindow, true},
           Case{"the area itself", kArea, std::nullopt, &gameWindow, false},
           Case{"reaching outside", {1800, 100, 2000, 700}, std::nullopt, &gameWindow, false},
           Case{"wholly outside", {2000, 0, 3000, 1024}, std::nullopt, &gameWindow, false},
           Case{"no clip (the whole screen)", {0, 0, 3200, 1080}, std::nullopt, &gameWindow, false},
           Case{"empty", {500, 500, 500, 600}, std::nullopt, &gameWindow, false},
           Case{"the lock's own earlier clip", kGameClip, kGameClip, &gameWindow, false},
           Case{"another clip than the lock's own", kGameClip, ui::Rect{0, 0, 800, 600}, &gameWindow, true},
           Case{"nothing in front", kGameClip, std::nullopt, nullptr, false},
       }) {
    // A fresh rule for each case, because a rule remembers the clip and window it met before.
    StricterClip rule;
    EXPECT_EQ(rule.leaveAlone(seeing(c.inForce, c.front, c.own)), c.left) << c.what;
    EXPECT_EQ(rule.holding(), c.left) << c.what;
  }
}

TEST(StricterClip, HoldsOnlyWhileTheWindowInFrontAtItsAppearanceStaysThere) {
  StricterClip rule;
  ASSERT_TRUE(rule.leaveAlone(seeing(kGameClip, &gameWindow)));
  EXPECT_TRUE(rule.leaveAlone(seeing(kGameClip, &gameWindow))) << "steps go on leaving it";

  EXPECT_FALSE(rule.leaveAlone(seeing(kGameClip, &otherWindow))) << "its window lost the front";
  EXPECT_FALSE(rule.holding());
  EXPECT_FALSE(rule.leaveAlone(seeing(kGameClip, nullptr))) << "its window ended, nothing in front";

  const ui::Rect aiming{400, 300, 500, 400};
  // A different rectangle counts as a newly appeared clip, so it is tied to the window in front at
  // this moment, even though that window was refused for the earlier clip.
  EXPECT_TRUE(rule.leaveAlone(seeing(aiming, &otherWindow))) << "a new clip belongs to the window in front now";
  EXPECT_FALSE(rule.leaveAlone(seeing(aiming, &gameWindow))) << "it belongs to the window in front when it appeared";
  // Losing the front does not erase the tie: when the same window returns with the same clip, the
  // clip is left alone again.
  EXPECT_TRUE(rule.leaveAlone(seeing(aiming, &otherWindow)));
  rule.forget();
  EXPECT_FALSE(rule.holding()) << "the lock set its own clip since";
}

TEST(StricterClip, AClipStillInForceAfterItsWindowLeftTheFrontIsNotTakenAgain) {
  StricterClip rule;
  ASSERT_TRUE(rule.leaveAlone(seeing(kGameClip, &gameWindow)));
  ASSERT_FALSE(rule.leaveAlone(seeing(kGameClip, &otherWindow)));
  // The second identical question is the point. A rule that dropped its memory on the first
  // refusal would take the clip for a new one here and tie it to the other window.
  EXPECT_FALSE(rule.leaveAlone(seeing(kGameClip, &otherWindow)))
      << "a stale clip would otherwise be tied to the new window in front";
}

}  // namespace
