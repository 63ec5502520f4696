// The hot key component on the real system: registration, refusal, release
// on a change of Key or Enabled and at destruction, and every report raised.

#include <gtest/gtest.h>

#include <memory>

#include "hotkeys/fisHotKey.h"
#include "tests/TestSupport.h"
#include "tests/win/WindowTest.h"

using namespace testsupport;

namespace {

// Tests TfisHotKey against the system's own hot keys, where a combination has one holder at a
// time. Counted gathers a component's reports, pressCtrlAlt makes real key presses, and
// combinationFree asks from outside whether a combination is held. Reports arrive as window
// messages, so a test pumps after pressing: until the expected count is reached, or for a fixed
// time to show that no more come.
constexpr TShortCut kCtrlAltF9 = shortcut::kCtrl | shortcut::kAlt | VK_F9;
constexpr TShortCut kCtrlAltF10 = shortcut::kCtrl | shortcut::kAlt | VK_F10;

// Presses Ctrl+Alt+key, the key going down `downs` times as when it is held
// and the keyboard repeats it.
void pressCtrlAlt(WORD key, int downs = 1) {
  // The modifiers go down first and come up last, so the key is pressed and released with both
  // held.
  sendKey(VK_CONTROL, true);
  sendKey(VK_MENU, true);
  for (int i = 0; i < downs; ++i) sendKey(key, true);
  sendKey(key, false);
  sendKey(VK_MENU, false);
  sendKey(VK_CONTROL, false);
}

// The handler keeps a pointer to this object, so a Counted must stay where it was made. The
// unique_ptr lets a test destroy the component early and still read the counts.
struct Counted {
  std::unique_ptr<TfisHotKey> component = std::make_unique<TfisHotKey>();
  int reports = 0;
  TfisHotKey* lastSender = nullptr;
  Counted() {
    component->OnHotKey = [this](TfisHotKey& sender) {
      ++reports;
      lastSender = &sender;
    };
  }
};

// Whether another window could take the combination now, i.e. nobody holds it.
bool combinationFree(TShortCut shortCut) {
  TfisHotKey probe;
  // Registers without Loaded(). The probe is destroyed on return, so it holds the combination only
  // for this check.
  probe.setKey(shortCut);
  return probe.registered();
}

class HotKeyComponentTest : public WindowTest {
 protected:
  // Lets every report of a press arrive, then a little more.
  void settle() { pumpFor(200); }
};

TEST_F(HotKeyComponentTest, RegistersItsKeyAndRaisesTheEventWithItselfAsSender) {
  Counted a;
  EXPECT_FALSE(a.component->registered()) << "nothing is registered before Loaded";
  a.component->Loaded();
  a.component->setKey(kCtrlAltF9);
  ASSERT_TRUE(a.component->registered());
  EXPECT_FALSE(combinationFree(kCtrlAltF9));

  pressCtrlAlt(VK_F9);
  ASSERT_TRUE(pumpUntil([&] { return a.reports == 1; }));
  EXPECT_EQ(a.lastSender, a.component.get());

  a.component.reset();
  EXPECT_TRUE(combinationFree(kCtrlAltF9)) << "destruction releases the combination";
}

TEST_F(HotKeyComponentTest, ASecondComponentIsRefusedSilentlyAndDoesNotRetryTheSameKey) {
  Counted first, second;
  first.component->setKey(kCtrlAltF9);
  second.component->setKey(kCtrlAltF9);
  EXPECT_TRUE(first.component->registered());
  EXPECT_FALSE(second.component->registered());
  EXPECT_EQ(second.component->Key(), kCtrlAltF9) << "the refused key is kept";

  pressCtrlAlt(VK_F9);
  ASSERT_TRUE(pumpUntil([&] { return first.reports == 1; }));
  // The first component has its report by now; the extra wait gives a stray second one time to
  // arrive.
  settle();
  EXPECT_EQ(second.reports, 0);

  first.component.reset();
  second.component->setKey(kCtrlAltF9);
  EXPECT_FALSE(second.component->registered()) << "an equal Key is no retry";
  // Enabled was true already, so the assignment itself retries, not a change of value.
  second.component->setEnabled(true);
  EXPECT_TRUE(second.component->registered()) << "Enabled true retries";
  second.component->setEnabled(true);
  EXPECT_TRUE(second.component->registered()) << "and never registers twice";
}

TEST_F(HotKeyComponentTest, ChangingKeyOrDisablingReleasesTheCombination) {
  Counted a;
  a.component->setKey(kCtrlAltF9);
  a.component->setKey(kCtrlAltF10);
  EXPECT_TRUE(a.component->registered());
  EXPECT_TRUE(combinationFree(kCtrlAltF9)) << "the old combination is released";
  pressCtrlAlt(VK_F9);
  settle();
  EXPECT_EQ(a.reports, 0) << "the old combination no longer reaches the program";
  pressCtrlAlt(VK_F10);
  ASSERT_TRUE(pumpUntil([&] { return a.reports == 1; }));

  a.component->setEnabled(false);
  EXPECT_FALSE(a.component->registered());
  EXPECT_TRUE(combinationFree(kCtrlAltF10));
  // The key was kept while disabled, so F10 comes back without another setKey().
  a.component->setEnabled(true);
  EXPECT_TRUE(a.component->registered());
  EXPECT_FALSE(combinationFree(kCtrlAltF10));
}

TEST_F(HotKeyComponentTest, AnyHotKeyMessageRaisesTheEventAndHeldKeysRaiseItPerReport) {
  Counted a;
  a.component->setKey(kCtrlAltF9);
  // Neither the identifier 77 nor F1 comes from this component's key. This report and the four
  // below make the 5 expected.
  PostMessageW(a.component->handle(), WM_HOTKEY, 77, MAKELPARAM(0, VK_F1));
  ASSERT_TRUE(pumpUntil([&] { return a.reports == 1; })) << "the identifier is not looked at";

  pressCtrlAlt(VK_F9, 4);
  ASSERT_TRUE(pumpUntil([&] { return a.reports == 5; })) << "auto-repeat reports, seen " << a.reports;
  settle();
  EXPECT_EQ(a.reports, 5);
}

}  // namespace
