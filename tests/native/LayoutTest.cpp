// Placement arithmetic of the chrome and the forms.

#include <gtest/gtest.h>

#include "chrome/Layout.h"
#include "ui/Geometry.h"

namespace {

using chrome::CheckState;

// Checks the pixel arithmetic of check boxes, display scaling and centring with fixed numbers, so
// no window or bitmap is needed. The toggle cases come first. The layout cases then fill a
// CheckBoxMetrics by position and compare the caption and glyph rectangles computed from it, at
// the default display scale and at 144 dpi. The last tests cover the length scaling and the
// centring, which take plain integers.
TEST(CheckBoxLayout, ClickTogglesThroughGrayedOnlyWhenAllowed) {
  struct Case {
    CheckState from;
    bool allowGrayed;
    CheckState to;
  };
  for (const Case c :
       {Case{CheckState::unchecked, false, CheckState::checked},
        Case{CheckState::checked, false, CheckState::unchecked}, Case{CheckState::unchecked, true, CheckState::grayed},
        Case{CheckState::grayed, true, CheckState::checked}, Case{CheckState::grayed, false, CheckState::checked},
        Case{CheckState::checked, true, CheckState::unchecked}})
    EXPECT_EQ(chrome::toggled(c.from, c.allowGrayed), c.to);
}

// The strip's width is divided by its height: 36 / 18 gives 2 glyphs, and 90 / 18 = 5 is cut to 2.
// The third argument is the count so far, which comes back when both sizes are 0.
TEST(CheckBoxLayout, GlyphCountFollowsTheStripOnlyWhenItDividesEvenly) {
  EXPECT_EQ(chrome::glyphCount(40, 18, 1), 1) << "40 is no multiple of 18";
  EXPECT_EQ(chrome::glyphCount(36, 18, 1), 2);
  EXPECT_EQ(chrome::glyphCount(18, 18, 2), 1);
  EXPECT_EQ(chrome::glyphCount(90, 18, 1), 2) << "clamped to two images";
  EXPECT_EQ(chrome::glyphCount(0, 0, 2), 2) << "no bitmap keeps the count";
}

TEST(CheckBoxLayout, CaptionStartsFourPixelsRightOfTheGlyph) {
  const chrome::CheckBoxMetrics modeBox{97, 17, 40, 18, 50, 13, 0};
  const ui::Rect caption = chrome::captionBox(modeBox, chrome::Justify::right);
  EXPECT_EQ(caption.left, 44);
  EXPECT_EQ(caption.right, 94);
  EXPECT_EQ(chrome::fittingWidth(modeBox), 94) << "the whole caption shows";
  EXPECT_EQ(caption.top, 0);  // (17 - 13) / 2 - 2
  EXPECT_EQ(caption.bottom, 16);
  EXPECT_EQ(chrome::glyphBox(modeBox, chrome::Justify::right).left, 0);
  EXPECT_EQ(chrome::glyphBox(modeBox, chrome::Justify::right).top, 0);  // (17 - 18) / 2 truncates

  // A 200 pixel caption cannot fit in 97, so it is clipped, while the glyph keeps its full 40
  // pixels at the right edge: 97 - 40 = 57.
  const chrome::CheckBoxMetrics leftCaption{97, 17, 40, 18, 200, 13, 8};
  const ui::Rect clipped = chrome::captionBox(leftCaption, chrome::Justify::left);
  EXPECT_EQ(clipped.left, 1);
  EXPECT_EQ(clipped.right, 97) << "clipped to the client area";
  EXPECT_EQ(chrome::glyphBox(leftCaption, chrome::Justify::left).left, 57);
}

TEST(CheckBoxLayout, TheGapsAroundTheCaptionScaleWithTheDisplay) {
  // The settings window's mode box at 150 %: glyph 60 x 27, box 146 x 26.
  const chrome::CheckBoxMetrics modeBox{146, 26, 60, 27, 75, 20, 0, 144};
  const ui::Rect caption = chrome::captionBox(modeBox, chrome::Justify::right);
  EXPECT_EQ(caption.left, 66) << "six pixels after the glyph";
  EXPECT_EQ(chrome::fittingWidth(modeBox), 141);
  EXPECT_EQ(caption.top, 0);  // (26 - 20) / 2 - 3
  // The 3 pixels below the caption at 96 dpi become 4.5 at 144 and round up to 5.
  EXPECT_EQ(caption.bottom, 25) << "0 + 20 + 5";
}

TEST(CheckBoxLayout, AcceleratorIsTheLetterAfterASingleAmpersand) {
  EXPECT_EQ(chrome::acceleratorOf("&Monitor 1"), 'm');
  // A doubled ampersand is skipped as a pair, so the search goes on to the single one before U.
  // The letter comes back in lower case, and 0 means there is none.
  EXPECT_EQ(chrome::acceleratorOf("Lock && &Unlock"), 'u');
  EXPECT_EQ(chrome::acceleratorOf("Monitor 2"), 0);
  EXPECT_EQ(chrome::acceleratorOf("Trailing&"), 0);
}

TEST(DisplayScale, DesignedLengthsScaleOnceRoundingHalvesAwayFromZero) {
  struct Case {
    int designed, dpi, shown;
  };
  // The factor is dpi / 96: 567 at 144 is 850.5 and shows as 851, while 17 at 120 is 21.25 and
  // shows as 21.
  for (const Case c : {Case{567, 96, 567}, Case{567, 144, 851}, Case{11, 144, 17}, Case{1, 144, 2}, Case{-2, 144, -3},
                       Case{30, 120, 38}, Case{17, 120, 21}, Case{0, 192, 0}, Case{40, 192, 80}, Case{394, 168, 690}})
    EXPECT_EQ(ui::scaled(c.designed, c.dpi), c.shown) << c.designed << " at " << c.dpi;
}

TEST(Centring, HalfTheSpareRoomNeverNegative) {
  // The spare width 1920 - 567 = 1353 halves to 676, the odd pixel being dropped.
  EXPECT_EQ(ui::centredOrigin(1920, 1080, 567, 394), (ui::Point{676, 343}));
  EXPECT_EQ(ui::centredOrigin(800, 600, 1000, 700), (ui::Point{0, 0}));
  EXPECT_EQ(ui::centredOrigin(1920, 1080, 1921, 100), (ui::Point{0, 490}));
}

}  // namespace
