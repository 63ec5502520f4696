// The system check box and the picture control on real windows. The push
// button is driven through the first-run notice's tests.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/TestSupport.h"
#include "tests/win/WindowTest.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Handles.h"
#include "ui/Panel.h"

using namespace testsupport;

namespace {

// The tests click on and read back real screen points, so the form has to be visible and uncovered
// while they run.
class ButtonTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Kept on top so that other windows do not cover the points being tested, yet not activated by
    // the move. The two zeros are ignored because of SWP_NOSIZE.
    SetWindowPos(form.handle(), HWND_TOPMOST, 150, 150, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    form.show();
  }
  // Built with the fixture object, so the window exists before SetUp moves and shows it.
  ui::Form form{{.className = "TButtonTestForm",
                 .caption = "Zentaro",
                 .clientWidth = 440,
                 .clientHeight = 240,
                 .borderless = false,
                 .stayOnTop = true,
                 .color = RGB(0xFF, 0xFF, 0xFF)}};
};

// 32-bit pixels of a bitmap, top row first.
std::vector<DWORD> pixelsOf(HDC dc, HBITMAP bitmap, int width, int height) {
  BITMAPINFO info{};
  // The negative height asks for rows from the top down. At 32 bits a row needs no padding, so
  // width * height values hold the whole picture.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
  GetDIBits(dc, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
  // The top byte carries no colour in this format and may differ between sources, so it is cleared
  // before pixels are compared.
  for (DWORD& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

// What the screen shows of a window's client area.
std::vector<DWORD> screenPixels(HWND window, int width, int height) {
  const POINT origin = toScreen(window, 0, 0);
  // Reading from the screen instead of the window's own DC captures what is really displayed,
  // including anything lying over it.
  ui::WindowDC screen(nullptr);
  ui::UniqueDC memory(CreateCompatibleDC(screen.get()));
  ui::UniqueBitmap shot(CreateCompatibleBitmap(screen.get(), width, height));
  {
    // The inner block ends the selection before the pixels are read, because GetDIBits requires a
    // bitmap that is not selected into a DC.
    ui::SelectedObject select(memory.get(), shot.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), origin.x, origin.y, SRCCOPY);
  }
  return pixelsOf(memory.get(), shot.get(), width, height);
}

TEST_F(ButtonTest, CheckBoxClickTogglesThenReportsButSettingFromCodeReportsNothing) {
  ui::CheckBox box(form, {18, 20, 129, 17}, "Don't show again");
  std::vector<bool> seenInHandler;
  // Reads the state at the moment of the call, which shows whether the toggle came before the
  // report.
  box.onClick = [&] { seenInHandler.push_back(box.checked()); };

  box.setChecked(true);
  EXPECT_TRUE(box.checked());
  box.setChecked(false);
  EXPECT_TRUE(seenInHandler.empty());

  clickAt(toScreen(box.handle(), 6, 8));
  // The click arrives through the message queue, so the test waits for it. The assertion also
  // guards the element access that follows.
  ASSERT_TRUE(pumpUntil([&] { return seenInHandler.size() == 1; }));
  EXPECT_TRUE(seenInHandler[0]) << "the handler must see the toggled state";
  clickAt(toScreen(box.handle(), 6, 8));
  ASSERT_TRUE(pumpUntil([&] { return seenInHandler.size() == 2; }));
  EXPECT_FALSE(seenInHandler[1]);
}

TEST_F(ButtonTest, CheckBoxPaintsItsBackgroundInItsParentsColour) {
  ui::Panel strip(form, {0, 100, 440, 60});
  // The strip's colour differs from the form's white, so a box that took its background from the
  // form would fail the first check.
  strip.setColor(RGB(0x20, 0x80, 0x40));
  ui::CheckBox box(strip, {18, 20, 129, 17}, "Bold");
  box.setBold(true);
  const int x = 120, y = 8;  // right of the short caption
  EXPECT_EQ(waitForPixel(box.handle(), x, y, RGB(0x20, 0x80, 0x40)), RGB(0x20, 0x80, 0x40));
  strip.setColor(RGB(0xFF, 0xFF, 0xFF));
  // The box is asked to repaint explicitly; the check is about which colour it picks up at that
  // paint.
  box.invalidate();
  EXPECT_EQ(waitForPixel(box.handle(), x, y, RGB(0xFF, 0xFF, 0xFF)), RGB(0xFF, 0xFF, 0xFF))
      << "a new parent colour must reach the box at its next paint";
}

TEST_F(ButtonTest, ImageShowsItsPictureUnscaledAndSizedToIt) {
  ui::Image picture(form, 8, 16, "FIRSTRUN");
  EXPECT_EQ(picture.left(), px(8));
  EXPECT_EQ(picture.top(), px(16));
  ASSERT_EQ(picture.width(), px(421));
  ASSERT_EQ(picture.height(), px(211));
  const SIZE drawn = ui::bitmapSize(picture.picture());
  ASSERT_EQ(drawn.cx, px(421)) << "the picture is made for the display's scale";
  ASSERT_EQ(drawn.cy, px(211));

  ui::WindowDC screen(nullptr);
  const std::vector<DWORD> expected = pixelsOf(screen.get(), picture.picture(), drawn.cx, drawn.cy);
  std::vector<DWORD> shown;
  // The result is not checked here: on a timeout the last shot stays in place, and the count below
  // tells how many pixels were wrong.
  pumpUntil([&] {
    shown = screenPixels(picture.handle(), drawn.cx, drawn.cy);
    return shown == expected;
  });
  size_t differing = 0;
  // Both vectors were read with the same drawn size, so one index serves both.
  for (size_t i = 0; i < expected.size(); ++i) differing += shown[i] != expected[i];
  EXPECT_EQ(differing, 0u) << "pixels of the screen that differ from the resource";

  // An unknown resource name leaves the control without a picture and with zero size.
  ui::Image missing(form, 0, 0, "NO-SUCH-PICTURE");
  EXPECT_FALSE(missing.picture());
  EXPECT_EQ(missing.width(), 0);
  EXPECT_EQ(missing.height(), 0);
}

}  // namespace
