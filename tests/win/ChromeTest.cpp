// The shared chrome on real windows: glyph check boxes, the dragging caption
// bar, the close button and the colours of every button style.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "chrome/BtChkBox.h"
#include "chrome/Colors.h"
#include "chrome/Frame.h"
#include "chrome/Styles.h"
#include "tests/TestSupport.h"
#include "tests/win/WindowTest.h"
#include "ui/Application.h"

using namespace testsupport;

namespace {

// A stay-on-top window wearing the shared chrome, with counters for what happens to it. The close
// button is put in its final place by formActivate, so a test that reads that place must first
// wait until activations is above zero.
class ChromeForm : public ui::Form {
 public:
  explicit ChromeForm(int width = 567, int height = 394, int designedCloseLeft = 538)
      : ui::Form({.className = "TChromeTestForm",
                  .caption = "   Zentaro",
                  .clientWidth = width,
                  .clientHeight = height,
                  .stayOnTop = true}),
        frame(*this, {.header = "   Set cursor lock area", .designedCloseLeft = designedCloseLeft}) {
    // Fixes the place on the screen, so that drags have room on every side; the two zeros are
    // ignored because of SWP_NOSIZE. The window must stay in front: the tests send real mouse
    // input and read pixels, which a window above it would take or cover.
    SetWindowPos(handle(), HWND_TOPMOST, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  }
  chrome::Frame frame;
  int activations = 0;
  int closes = 0;

 protected:
  void formActivate() override {
    ++activations;
    frame.placeCloseButton();
  }
  void formClose() override { ++closes; }
};

using ChromeTest = WindowTest;

TEST_F(ChromeTest, GlyphCheckBoxClickTogglesFirstThenReports) {
  ChromeForm form;
  form.show();
  chrome::TBitCheckBox box(form.frame.body, {56, 51, 113, 17}, "User defined ");
  std::vector<bool> seenInHandler;
  // Reads the state at the moment of the report, so a box that reported before toggling would
  // record the old value.
  box.onClick = [&] { seenInHandler.push_back(box.checked()); };

  // Goes there and back, so the box is clear again and the first click below must turn it on.
  box.setChecked(true);
  box.setChecked(false);
  EXPECT_TRUE(seenInHandler.empty()) << "setting the state from code must not report a click";

  clickAt(toScreen(box.handle(), 10, 8));
  // The click travels through the message queue. The assertion also guards the index: without an
  // entry, seenInHandler[0] would read past the end.
  ASSERT_TRUE(pumpUntil([&] { return seenInHandler.size() == 1; }));
  EXPECT_TRUE(seenInHandler[0]) << "the handler must see the toggled state";

  clickAt(toScreen(box.handle(), 10, 8));
  ASSERT_TRUE(pumpUntil([&] { return seenInHandler.size() == 2; }));
  EXPECT_FALSE(seenInHandler[1]);
  EXPECT_FALSE(box.checked());
}

TEST_F(ChromeTest, GlyphCheckBoxPaintsTheGlyphOfItsState) {
  ChromeForm form;
  form.show();
  chrome::TBitCheckBox box(form.frame.body, {56, 51, 97, 17}, "Monitor 1");
  // Near the right end of the switch: the knob when checked, the black track
  // when unchecked. White is the glyphs' transparent colour, so the white
  // knob shows the body colour behind it.
  box.setChecked(true);
  EXPECT_EQ(waitForPixel(box.handle(), px(31), px(8), chrome::kBody), chrome::kBody);
  // The blue track at the other end proves that a glyph was drawn: the pixel before it expects the
  // body colour, which an unpainted box would show too.
  EXPECT_EQ(waitForPixel(box.handle(), px(5), px(8), RGB(0x27, 0x7E, 0xCB)), RGB(0x27, 0x7E, 0xCB));
  box.setChecked(false);
  EXPECT_EQ(waitForPixel(box.handle(), px(31), px(8), RGB(0, 0, 0)), RGB(0, 0, 0));
  EXPECT_EQ(waitForPixel(box.handle(), 0, 0, chrome::kBody), chrome::kBody) << "white glyph corners are transparent";
}

TEST_F(ChromeTest, GlyphCheckBoxSpaceBarClicksAndAcceleratorTogglesSilently) {
  ChromeForm form;
  form.show();
  chrome::TBitCheckBox box(form.frame.body, {56, 51, 113, 17}, "&Monitor 2");
  int clicks = 0;
  box.onClick = [&] { ++clicks; };

  // SendMessageW to a window of the same thread runs its window procedure before returning, so the
  // results can be checked without pumping.
  SendMessageW(box.handle(), WM_CHAR, VK_SPACE, 0);
  EXPECT_TRUE(box.checked());
  EXPECT_EQ(clicks, 1);

  // Alt is held around the M, the letter after the ampersand in the caption. These keys are queued
  // input, hence the wait; the space bar left the box checked, so the accelerator has to clear it.
  sendKey(VK_MENU, true);
  pressKey('M');
  sendKey(VK_MENU, false);
  ASSERT_TRUE(pumpUntil([&] { return !box.checked(); }));
  EXPECT_EQ(clicks, 1) << "the accelerator toggles without reporting a click";
}

TEST_F(ChromeTest, CaptionBarDragsItsWindowButNotFromTheCloseButtonOrWithTheRightButton) {
  ChromeForm form;
  form.show();
  ASSERT_TRUE(pumpUntil([&] { return form.active(); }));
  const ui::Bounds before = form.bounds();
  const POINT grip = toScreen(form.frame.TopPanel.handle(), 200, 12);
  {
    // The steps are handed over in advance and played while pumpUntil runs messages. Both moves
    // count from the grip, not from each other: the last one is 120 right and 70 down, which is
    // the whole distance expected of the window, without the 60 and 30 of the step before.
    InputScript drag({[&] { moveMouse(grip); }, [] { sendMouse(MOUSEEVENTF_LEFTDOWN); },
                      [&] {
                        moveMouse({grip.x + 60, grip.y + 30});
                      },
                      [&] {
                        moveMouse({grip.x + 120, grip.y + 70});
                      },
                      [] { sendMouse(MOUSEEVENTF_LEFTUP); }});
    pumpUntil([&] { return drag.finished(); }, 5000);
  }
  ASSERT_TRUE(pumpUntil([&] { return form.left() == before.left + 120 && form.top() == before.top + 70; }))
      << "window at " << form.left() << "," << form.top();

  const ui::Bounds moved = form.bounds();
  // Measured again because the window has moved; the old grip is a fixed screen point and no
  // longer lies at the same place on the caption.
  const POINT rightGrip = toScreen(form.frame.TopPanel.handle(), 200, 12);
  {
    InputScript rightDrag({[&] { moveMouse(rightGrip); }, [] { sendMouse(MOUSEEVENTF_RIGHTDOWN); },
                           [&] {
                             moveMouse({rightGrip.x + 80, rightGrip.y + 40});
                           },
                           [] { sendMouse(MOUSEEVENTF_RIGHTUP); }});
    pumpUntil([&] { return rightDrag.finished(); }, 5000);
  }
  const POINT onClose = toScreen(form.frame.xClose.handle(), 15, 15);
  {
    InputScript closeDrag({[&] { moveMouse(onClose); }, [] { sendMouse(MOUSEEVENTF_LEFTDOWN); },
                           [&] {
                             // Ends 150 left of and 60 below the press, well outside the button,
                             // before the release.
                             moveMouse({onClose.x - 150, onClose.y + 60});
                           },
                           [] { sendMouse(MOUSEEVENTF_LEFTUP); }});
    pumpUntil([&] { return closeDrag.finished(); }, 5000);
  }
  // Nothing is expected to happen, so there is no condition to wait for; the pause gives a late
  // move or close time to show itself.
  pumpFor(200);
  EXPECT_EQ(form.left(), moved.left);
  EXPECT_EQ(form.top(), moved.top);
  EXPECT_EQ(form.closes, 0) << "a press dragged off the close button is no click";
}

TEST_F(ChromeTest, CloseButtonSitsFlushRightAfterActivationAndEscapeClicksIt) {
  struct Case {
    int width;
    int designed;
    int shown;
  };
  // The settings window, the shortcuts dialog and the picker.
  for (const Case c : {Case{567, 538, 537}, Case{463, 436, 433}, Case{384, 355, 354}}) {
    ChromeForm form(c.width, 300, c.designed);
    // Before the first activation the button still stands at its designed place.
    EXPECT_EQ(form.frame.xClose.left(), px(c.designed));
    form.show();
    ASSERT_TRUE(pumpUntil([&] { return form.activations > 0; }));
    // The margin is 30 in each case: 567 - 537, 463 - 433 and 384 - 354. Width and margin are
    // scaled separately, as scaling the shown place directly could round to a neighbouring pixel.
    EXPECT_EQ(form.frame.xClose.left(), px(c.width) - px(c.width - c.shown)) << "flush with the caption's end";
    EXPECT_EQ(form.frame.xClose.top(), px(-2));

    // Escape goes to the active window, so this relies on the wait for activation above.
    pressKey(VK_ESCAPE);
    ASSERT_TRUE(pumpUntil([&] { return form.closes == 1; })) << "width " << c.width;
    EXPECT_FALSE(form.visible());
  }
}

TEST_F(ChromeTest, FramePaintsCaptionHeaderAndFrameLines) {
  ChromeForm form;
  form.show();
  const HWND w = form.handle();
  EXPECT_EQ(waitForPixel(w, px(300), px(5), chrome::kCaptionBackground), chrome::kCaptionBackground);
  EXPECT_EQ(form.frame.TopPanel.height(), px(26));
  EXPECT_EQ(form.frame.header->top(), px(26));
  EXPECT_EQ(form.frame.header->height(), px(20));
  // The header spans 26 to 46, so its line is the last row inside it: 45 at 100% scale. The 1 is
  // subtracted after scaling because it means one real pixel.
  EXPECT_EQ(waitForPixel(w, px(300), px(26 + 20) - 1, chrome::kSeparator), chrome::kSeparator)
      << "line under the header";
  EXPECT_EQ(waitForPixel(w, 0, px(200), chrome::kFrameLine), chrome::kFrameLine) << "left frame line";
  EXPECT_EQ(waitForPixel(w, px(567) - 1, px(200), chrome::kFrameLine), chrome::kFrameLine) << "right frame line";
  EXPECT_EQ(waitForPixel(w, px(300), px(394) - 1, chrome::kFrameLine), chrome::kFrameLine) << "bottom frame line";
  EXPECT_EQ(waitForPixel(w, px(300), px(200), chrome::kBody), chrome::kBody);
}

struct StyleCase {
  const char* name;
  const ui::ButtonScheme* scheme;
  // GoogleTest finds this by argument lookup and prints the name in its messages instead of the
  // struct's raw bytes.
  friend void PrintTo(const StyleCase& c, std::ostream* out) { *out << c.name; }
};

class ButtonStyleTest : public ChromeTest, public ::testing::WithParamInterface<StyleCase> {};

// Each state's face (inside the edges) and border are read back from the
// screen: normal, then with the pointer over it, then with the left button
// held on it.
TEST_P(ButtonStyleTest, PaintsEachStatesColours) {
  const ui::ButtonScheme& scheme = *GetParam().scheme;
  ChromeForm form;
  form.show();
  ui::TXiButton button(form.frame.body, {200, 150, 75, 25}, {}, scheme);
  int clicks = 0;
  button.onClick = [&] { ++clicks; };
  const HWND b = button.handle();
  // Four samples down one column of the 25-high button. At 100% scale these are row 0 for the
  // border, 1 for the light edge, 12 for the face and 23 for the dark edge, just above the bottom
  // border on row 24.
  auto expectState = [&](const ui::ButtonColors& c, const char* state) {
    EXPECT_EQ(waitForPixel(b, px(10), px(12), c.face), c.face) << state << " face";
    EXPECT_EQ(waitForPixel(b, px(10), 0, c.border), c.border) << state << " border";
    EXPECT_EQ(waitForPixel(b, px(10), 1, c.lightEdge), c.lightEdge) << state << " light edge";
    EXPECT_EQ(waitForPixel(b, px(10), px(25) - 2, c.darkEdge), c.darkEdge) << state << " dark edge";
  };
  expectState(scheme.normal, "normal");
  moveMouse(toScreen(b, px(40), px(12)));
  expectState(scheme.hot, "mouse over");
  sendMouse(MOUSEEVENTF_LEFTDOWN);
  // Waits for the state first, so the colours are not compared before the press has arrived.
  ASSERT_TRUE(pumpUntil([&] { return button.state() == ui::ButtonState::pressed; }));
  expectState(scheme.pressed, "pressed");
  sendMouse(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(pumpUntil([&] { return clicks == 1; }));
  // After the release the pointer still rests on the button, which has to lose it to become normal
  // again.
  moveMouse(kParking);
  ASSERT_TRUE(pumpUntil([&] { return button.state() == ui::ButtonState::normal; }));
  expectState(scheme.normal, "normal again");
}

// The schemes are passed by address when the tests are registered and read when they run, so the
// style functions must return references to objects that live that long. The names become part of
// the test names and must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(AllStyles, ButtonStyleTest,
                         ::testing::Values(StyleCase{"CaptionClose", &chrome::captionCloseStyle()},
                                           StyleCase{"AccentBordered", &chrome::accentBorderedStyle()},
                                           StyleCase{"AccentPlain", &chrome::accentPlainStyle()},
                                           StyleCase{"FlatSettings", &chrome::flatStyle(chrome::FlatVariant::settings)},
                                           StyleCase{"FlatShortcuts",
                                                     &chrome::flatStyle(chrome::FlatVariant::shortcuts)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
