// Windows at the display's scale: designed places, sizes and fonts scaled
// once at creation, and everything laid out again when the system moves a
// window to a monitor of another scale.

#include <gtest/gtest.h>

#include "chrome/BtChkBox.h"
#include "chrome/Frame.h"
#include "chrome/Styles.h"
#include "tests/TestSupport.h"
#include "tests/win/WindowTest.h"
#include "ui/Bitmap.h"
#include "ui/Edit.h"
#include "ui/Memo.h"
#include "ui/StyledLabel.h"
#include "ui/UpDown.h"

using namespace testsupport;

namespace {

constexpr int kDoubleDpi = 192;
constexpr int kFontHeight = 11;  // the program's font, designed
constexpr int kMemoFontHeight = 19;
constexpr int kLabelFontHeight = 12;

int fontHeight(HFONT font) {
  LOGFONTW description{};
  GetObjectW(font, sizeof(description), &description);
  return description.lfHeight;
}

int sentFontHeight(const ui::Control& control) {
  return fontHeight(reinterpret_cast<HFONT>(SendMessageW(control.handle(), WM_GETFONT, 0, 0)));
}

ui::Bounds scaledTo(const ui::Bounds& b, int dpi) {
  return {ui::scaled(b.left, dpi), ui::scaled(b.top, dpi), ui::scaled(b.width, dpi), ui::scaled(b.height, dpi)};
}

void expectBounds(const ui::Bounds& actual, const ui::Bounds& expected, const char* what) {
  EXPECT_EQ(actual.left, expected.left) << what;
  EXPECT_EQ(actual.top, expected.top) << what;
  EXPECT_EQ(actual.width, expected.width) << what;
  EXPECT_EQ(actual.height, expected.height) << what;
}

// A window in the settings window's chrome with one control of each kind
// that measures, loads a picture or has a font of its own.
class ScaledForm : public ui::Form {
 public:
  ScaledForm()
      : ui::Form({.className = "TScaleTestForm", .caption = "   Zentaro", .clientWidth = 567, .clientHeight = 394}),
        frame(*this, {.header = "   Set cursor lock area", .designedCloseLeft = 538}),
        box(frame.body, {56, 51, 113, 17}, "User defined "),
        edit(frame.body, kEditPlace, "100", {.readOnly = true}),
        arrows(frame.body, edit, 0, 100, 5),
        label(frame.body, {100, 110, 0, 15}, "Current Version: ", {{"Arial", kLabelFontHeight}}),
        memo(frame.body, {20, 200, 300, 100}, {.fontPixelHeight = kMemoFontHeight}) {}

  static constexpr ui::Bounds kEditPlace{290, 49, 41, 21};
  chrome::Frame frame;
  chrome::TBitCheckBox box;
  ui::Edit edit;
  ui::UpDown arrows;
  ui::StyledLabel label;
  ui::Memo memo;
};

using DisplayScaleTest = WindowTest;

TEST_F(DisplayScaleTest, DesignedPlacesSizesAndFontsAreScaledOnce) {
  ScaledForm form;
  EXPECT_EQ(form.clientSize().cx, px(567));
  EXPECT_EQ(form.clientSize().cy, px(394));
  expectBounds(form.edit.bounds(), scaledTo(ScaledForm::kEditPlace, ui::systemDpi()), "the edit");
  EXPECT_EQ(form.arrows.left(), px(290 + 41)) << "the arrows follow their edit's designed edge";
  EXPECT_EQ(form.frame.TopPanel.height(), px(chrome::kCaptionHeight));
  EXPECT_EQ(form.frame.xClose.width(), px(chrome::kCloseButtonSize));

  EXPECT_EQ(sentFontHeight(form.edit), -px(kFontHeight));
  EXPECT_EQ(fontHeight(form.box.font()), -px(kFontHeight));
  EXPECT_EQ(sentFontHeight(form.memo), -px(kMemoFontHeight));
}

// Wine gives every monitor one DPI, so the move to another monitor is told
// to the window as the system would tell it.
TEST_F(DisplayScaleTest, ANewDpiTakesTheSuggestedRectangleAndLaysEverythingOutAgain) {
  ScaledForm form;
  form.show();
  const int wideLabel = form.label.width();
  const RECT suggested{100, 80, 100 + ui::scaled(567, kDoubleDpi), 80 + ui::scaled(394, kDoubleDpi)};
  SendMessageW(form.handle(), WM_DPICHANGED, MAKEWPARAM(kDoubleDpi, kDoubleDpi), reinterpret_cast<LPARAM>(&suggested));

  expectBounds(form.bounds(), {100, 80, ui::scaled(567, kDoubleDpi), ui::scaled(394, kDoubleDpi)}, "the window");
  EXPECT_EQ(form.dpi(), kDoubleDpi);
  EXPECT_EQ(form.edit.dpi(), kDoubleDpi);
  expectBounds(form.edit.bounds(), scaledTo(ScaledForm::kEditPlace, kDoubleDpi), "the edit");
  EXPECT_EQ(form.arrows.left(), ui::scaled(290 + 41, kDoubleDpi));
  EXPECT_EQ(form.frame.TopPanel.height(), ui::scaled(chrome::kCaptionHeight, kDoubleDpi));
  EXPECT_EQ(form.frame.TopPanel.width(), ui::scaled(567, kDoubleDpi)) << "the caption spans the new width";
  EXPECT_EQ(form.frame.body.top(),
            ui::scaled(chrome::kCaptionHeight, kDoubleDpi) + ui::scaled(chrome::kHeaderHeight, kDoubleDpi));
  EXPECT_EQ(sentFontHeight(form.edit), -ui::scaled(kFontHeight, kDoubleDpi));
  EXPECT_EQ(fontHeight(form.box.font()), -ui::scaled(kFontHeight, kDoubleDpi));
  EXPECT_EQ(sentFontHeight(form.memo), -ui::scaled(kMemoFontHeight, kDoubleDpi));
  EXPECT_GT(form.label.width(), wideLabel) << "the label measured its text again in the larger font";
  EXPECT_EQ(form.label.left(), ui::scaled(100, kDoubleDpi));

  // The close button's glyph and the check box's switch are the pictures
  // drawn for the new scale.
  const SIZE glyph = ui::resourceBitmapSize("CHECKED", kDoubleDpi);
  EXPECT_EQ(glyph.cx, ui::scaled(40, kDoubleDpi));
  form.box.setChecked(true);
  EXPECT_EQ(
      waitForPixel(form.box.handle(), ui::scaled(5, kDoubleDpi), ui::scaled(8, kDoubleDpi), RGB(0x27, 0x7E, 0xCB)),
      RGB(0x27, 0x7E, 0xCB))
      << "the switch's blue track, at its place at the new scale";
}

}  // namespace
