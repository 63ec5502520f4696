// "Move freely while held": the stored names and the rule that frees the
// pointer and brings the lock back, fed key events as the hook sees them.

#include <gtest/gtest.h>

#include <initializer_list>

#include "lock/FreeKey.h"

namespace {

using lock::FreeKey;
using Phase = lock::FreeKeyState::Phase;

TEST(FreeKeyText, NamesReadInAnyCaseAndAnythingElseIsNone) {
  for (const FreeKey key : lock::kFreeKeys) EXPECT_EQ(lock::parseFreeKey(lock::freeKeyText(key)), key);
  EXPECT_EQ(lock::freeKeyText(FreeKey::ctrl), "Ctrl");
  EXPECT_EQ(lock::parseFreeKey("sHiFt"), FreeKey::shift);
  // Nothing is trimmed and no combination is known: the blank before Alt and the joined Ctrl+Alt
  // both give none.
  for (const char* text : {"", "Control", "Ctrl+Alt", " Alt", "Win"})
    EXPECT_EQ(lock::parseFreeKey(text), FreeKey::none);
}

// One key event or look, and the phase and answer it must give.
struct Event {
  // down and up are key events, realUp and realDown feed a reading of the key's real state, and
  // back reports the pointer's return.
  enum Kind { down, up, realUp, realDown, back } kind;
  int side;
  // What the call must return. pointerBack returns nothing, so its rows expect false.
  bool changed;
  Phase after;
};

// The events run on one state in order, so each row starts from the phase the row before it left.
// The trace gives the index of the row that failed.
void play(lock::FreeKeyState& state, std::initializer_list<Event> events) {
  int index = 0;
  for (const Event& e : events) {
    SCOPED_TRACE(index++);
    bool changed = false;
    switch (e.kind) {
      case Event::down:
        changed = state.keyDown(e.side);
        break;
      case Event::up:
        changed = state.keyUp(e.side);
        break;
      case Event::realUp:
        changed = state.realState(false);
        break;
      case Event::realDown:
        changed = state.realState(true);
        break;
      case Event::back:
        state.pointerBack();
        break;
    }
    EXPECT_EQ(changed, e.changed);
    EXPECT_EQ(state.phase(), e.after);
  }
}

// Each side is tracked by itself: releasing side 0 while side 1 is down changes nothing, and only
// the last release moves on to freeUntilBack.
TEST(FreeKeyState, HeldFreesReleasedWaitsForThePointerRepeatsAndTheOtherSideChangeNothing) {
  lock::FreeKeyState state;
  state.arm(false);
  play(state, {{Event::down, 0, true, Phase::freeWhileHeld},
               {Event::down, 0, false, Phase::freeWhileHeld},  // auto-repeat
               {Event::down, 1, false, Phase::freeWhileHeld},  // right one too
               {Event::up, 0, false, Phase::freeWhileHeld},    // right one still held
               {Event::up, 1, true, Phase::freeUntilBack},
               {Event::realUp, 0, false, Phase::freeUntilBack},
               {Event::back, 0, false, Phase::holding},
               {Event::back, 0, false, Phase::holding}});
}

// The answer is not the same as a change of phase: pressing again moves freeUntilBack to
// freeWhileHeld yet gives false, since the pointer was already free.
TEST(FreeKeyState, PressedAgainBeforeThePointerIsBackFreesUntilTheNextRelease) {
  lock::FreeKeyState state;
  state.arm(false);
  play(state, {{Event::down, 0, true, Phase::freeWhileHeld},
               {Event::up, 0, true, Phase::freeUntilBack},
               {Event::down, 0, false, Phase::freeWhileHeld},
               {Event::back, 0, false, Phase::freeWhileHeld},  // held: the pointer stays free inside
               {Event::up, 0, true, Phase::freeUntilBack}});
}

// arm(true) says the key is already down. Its repeats are ignored until a release, seen as an
// event or through realState, and that release itself frees nothing.
TEST(FreeKeyState, AKeyDownWhenTheLockWentOnCountsOnlyFromItsNextPress) {
  lock::FreeKeyState state;
  state.arm(true);
  play(state, {{Event::down, 0, false, Phase::holding},  // its auto-repeat
               {Event::up, 0, false, Phase::holding},
               {Event::down, 1, true, Phase::freeWhileHeld}});

  // Arming again also takes a state left in freeWhileHeld back to holding.
  state.arm(true);  // released where the hook did not see it
  play(state, {{Event::realUp, 0, false, Phase::holding}, {Event::down, 0, true, Phase::freeWhileHeld}});
}

TEST(FreeKeyState, ALostReleaseIsCaughtByTheRealStateAndAHeldKeyIsLeftAlone) {
  lock::FreeKeyState state;
  state.arm(false);
  play(state, {{Event::down, 0, true, Phase::freeWhileHeld},
               {Event::realDown, 0, false, Phase::freeWhileHeld},
               {Event::realUp, 0, true, Phase::freeUntilBack},
               {Event::down, 0, false, Phase::freeWhileHeld}});
  // Disarming clears the held key as well, though no release was fed after the last press.
  state.disarm();
  EXPECT_FALSE(state.pointerFree());
  EXPECT_FALSE(state.down());
}

}  // namespace
