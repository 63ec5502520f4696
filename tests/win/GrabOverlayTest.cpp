// The area grab overlay on real windows, driven by real mouse input while it
// runs modally, and the desktop capture it shows.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/Globals.h"
#include "settings/ugrab.h"
#include "tests/TestSupport.h"
#include "tests/win/WindowTest.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"

using namespace testsupport;

namespace {

// Drives the grab overlay with real mouse input and checks the shared pendingGrab() record it
// leaves behind. The overlay runs modally and keeps the test's thread busy, so grab() gives the
// input to a script on a second thread: it waits for the overlay, plays the test's steps, then
// makes sure the modal run ends. Steps store what they see in the test's locals, and the
// expectations follow once grab() has returned. A one-colour picture stands for the desktop, so a
// pixel the band touched is known by its colour. The last test captures the real desktop instead,
// with a coloured window lying across both monitors.
constexpr COLORREF kPictureColor = RGB(0x20, 0x60, 0xA0);
// kPictureColor with each channel inverted, as R2_NOT leaves it: 0xFF - 0x20 = 0xDF, 0xFF - 0x60 =
// 0x9F, 0xFF - 0xA0 = 0x5F.
constexpr COLORREF kInvertedColor = RGB(0xDF, 0x9F, 0x5F);
constexpr COLORREF kRed = RGB(0xFF, 0x00, 0x00);
constexpr COLORREF kReadOutColor = RGB(0xFF, 0xFF, 0x80);

// Waits on an input script's thread, which has no windows to pump.
bool pollUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The condition is asked before the clock, so it runs at least once. False means the time ran
  // out; callers that ignore it leave the failure to a later expectation.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

COLORREF desktopPixel(POINT at) {
  ui::WindowDC screen(nullptr);
  return GetPixel(screen.get(), at.x, at.y);
}

// The screen's colour at `at` once it shows `expected`, or the last one seen.
COLORREF settledPixel(POINT at, COLORREF expected) {
  COLORREF seen = CLR_INVALID;
  // The lambda stores each reading before comparing it, so after a timeout the caller still gets
  // the colour last on screen and a failing expectation can print it.
  pollUntil([&] { return (seen = desktopPixel(at)) == expected; });
  return seen;
}

// A stand-in for the desktop picture: one colour, so that every pixel the
// band touches is known, and optionally a marker square to find.
ui::UniqueBitmap solidPicture(int width, int height, COLORREF colour) {
  ui::WindowDC screen(nullptr);
  // Made compatible with the screen, not with a fresh memory DC: that one holds a 1x1 monochrome
  // bitmap, and a bitmap compatible with it would lose the colours.
  ui::UniqueBitmap picture(CreateCompatibleBitmap(screen.get(), width, height));
  ui::UniqueDC dc(CreateCompatibleDC(screen.get()));
  ui::SelectedObject select(dc.get(), picture.get());
  const RECT all{0, 0, width, height};
  ui::fillRect(dc.get(), all, colour);
  return picture;
}

void paintSquare(HBITMAP picture, RECT square, COLORREF colour) {
  // A bitmap can be selected into only one memory DC at a time, so the picture must not be
  // selected elsewhere during this call.
  ui::UniqueDC dc(CreateCompatibleDC(nullptr));
  ui::SelectedObject select(dc.get(), picture);
  ui::fillRect(dc.get(), square, colour);
}

// Every pixel of the overlay's picture that differs from `colour`.
int pixelsOtherThan(HDC canvas, SIZE size, COLORREF colour) {
  BITMAPINFO info{};
  // The negative height makes the rows run top-down, and 32-bit rows have no padding, so the loop
  // below can walk the pixels as one array of cx * cy values.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  ui::UniqueBitmap copy(CreateDIBSection(canvas, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  ui::UniqueDC dc(CreateCompatibleDC(canvas));
  ui::SelectedObject select(dc.get(), copy.get());
  BitBlt(dc.get(), 0, 0, size.cx, size.cy, canvas, 0, 0, SRCCOPY);
  // GDI may batch the copy; it has to be finished before the bits are read directly.
  GdiFlush();
  // COLORREF keeps red in the lowest byte, the DIB keeps blue there: RGB(0x20, 0x60, 0xA0) is
  // 0xA06020 as a COLORREF but 0x2060A0 in the DIB. The mask in the loop drops the unused top
  // byte.
  const DWORD expected = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  const auto* pixel = static_cast<const DWORD*>(bits);
  int differing = 0;
  for (long i = 0; i < static_cast<long>(size.cx) * size.cy; ++i)
    if ((pixel[i] & 0xFFFFFF) != expected) ++differing;
  return differing;
}

// A button other than right or middle counts as left. upFlag makes the same choice, so a press and
// its release name the same button.
DWORD downFlag(ui::MouseButton button) {
  switch (button) {
    case ui::MouseButton::right:
      return MOUSEEVENTF_RIGHTDOWN;
    case ui::MouseButton::middle:
      return MOUSEEVENTF_MIDDLEDOWN;
    default:
      return MOUSEEVENTF_LEFTDOWN;
  }
}

DWORD upFlag(ui::MouseButton button) {
  switch (button) {
    case ui::MouseButton::right:
      return MOUSEEVENTF_RIGHTUP;
    case ui::MouseButton::middle:
      return MOUSEEVENTF_MIDDLEUP;
    default:
      return MOUSEEVENTF_LEFTUP;
  }
}

// Each test gets a new fixture and with it a new overlay, while pendingGrab() outlives both; SetUp
// therefore clears it before it sets the sizes.
class GrabOverlayTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // As the settings window leaves them after its activation on this
    // display: 1920 + 1280 wide, 1080 high.
    pendingGrab() = {};
    pendingGrab().TotalMonitorWidth = 3200;
    pendingGrab().MaxMonitorHeight = 1080;
  }

  // Shows the overlay modally over `picture` while `steps` run on another
  // thread, the first of them once the overlay covers the screen.
  void grab(HBITMAP picture, std::vector<std::function<void()>> steps) {
    overlay.setDesktopImage(picture);
    // Read before the script starts; the two steps added below keep the handle by value.
    const HWND window = overlay.handle();
    steps.insert(steps.begin(), [window] {
      // Visible alone is not enough: until the right edge is at 3200, input meant for the second
      // monitor could miss the overlay.
      pollUntil([window] {
        RECT r{};
        return IsWindowVisible(window) && GetWindowRect(window, &r) && r.right == 3200;
      });
    });
    // Should the release go astray, a close request ends the modal loop so
    // the test fails on its expectations instead of hanging.
    steps.push_back([window] {
      if (!pollUntil([window] { return !IsWindowVisible(window); })) PostMessageW(window, WM_CLOSE, 0, 0);
    });
    // The script has to exist before showModal(), which does not return until the overlay closes.
    InputScript script(std::move(steps));
    overlay.showModal();
  }

  // Kept for all grabs of one test, so a later grab starts with the state the earlier one left in
  // it.
  TfGrab overlay;
};

// Two clicks are played: the first, on the instruction strip, must leave the overlay open, and the
// second, at (600, 600), ends the grab. Had the first one grabbed, the recorded corner would be
// px(400), px(24).
TEST_F(GrabOverlayTest, CoversBothMonitorsAndShowsThePictureUnscaledFromTheOrigin) {
  EXPECT_EQ(overlay.label2.text(), "") << "the read-out is empty when first shown";
  // A picture lower than the overlay, as with a primary monitor lower than
  // the second one, with a marker on the second monitor.
  ui::UniqueBitmap picture = solidPicture(3200, 1000, kPictureColor);
  paintSquare(picture.get(), {2500, 700, 2510, 710}, RGB(0x00, 0xFF, 0x00));
  COLORREF marker = 0, picturePixel = 0, below = 0, instruction = 0, readOut = 0;
  grab(picture.get(), {[&] {
                         // Stretching the 1000 rows to the overlay's 1080 would move the marker's
                         // top from y 700 to 756, away from this point.
                         marker = settledPixel({2505, 705}, RGB(0x00, 0xFF, 0x00));
                         picturePixel = settledPixel({1000, 500}, kPictureColor);
                         // The picture ends at y 1000 and the overlay at 1080, so y 1050 lies in
                         // the part no picture covers.
                         below = settledPixel({1000, 1050}, overlay.color());
                         instruction = settledPixel({px(33), px(17)}, kRed);
                         readOut = settledPixel({px(100), px(50)}, kReadOutColor);
                         // A click on the instruction strip must not grab.
                         moveMouse({px(400), px(24)});
                       },
                       [] { buttonAt(MOUSEEVENTF_LEFTDOWN, {px(400), px(24)}); },
                       [] { buttonAt(MOUSEEVENTF_LEFTUP, {px(400), px(24)}); },
                       [] {
                         moveMouse({600, 600});
                       },
                       [] { buttonAt(MOUSEEVENTF_LEFTDOWN, {600, 600}); },
                       [] { buttonAt(MOUSEEVENTF_LEFTUP, {600, 600}); }});

  const ui::Bounds bounds = overlay.bounds();
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.top, 0);
  EXPECT_EQ(bounds.width, 3200);
  EXPECT_EQ(bounds.height, 1080);
  EXPECT_EQ(overlay.clientSize().cx, 3200) << "no border";
  EXPECT_EQ(overlay.ImageGrab.clientSize().cy, 1080) << "the picture control fills the overlay";
  wchar_t className[32]{};
  GetClassNameW(overlay.handle(), className, static_cast<int>(std::size(className)));
  EXPECT_STREQ(className, L"TfGrab");
  EXPECT_EQ(overlay.text(), "Grab area");
  EXPECT_TRUE(GetWindowLongW(overlay.handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);

  EXPECT_EQ(marker, RGB(0x00, 0xFF, 0x00)) << "the picture is shown unscaled, second monitor included";
  EXPECT_EQ(picturePixel, kPictureColor);
  EXPECT_EQ(below, overlay.color()) << "below the picture the overlay's own background shows";
  EXPECT_EQ(instruction, kRed) << "the instruction strip lies over the picture";
  EXPECT_EQ(readOut, kReadOutColor) << "so does the read-out";
  EXPECT_EQ(overlay.Panel1.text(),
            "   Hold down the left mouse button on the desktop and drag the mouse to define the bounded area, and "
            "release the button   ");
  EXPECT_EQ(pendingGrab().GrabRect.left, 600) << "the click on the instruction strip reached the picture";
  EXPECT_EQ(pendingGrab().GrabRect.top, 600);
  EXPECT_FALSE(overlay.visible()) << "the release closes the overlay";
}

// Each drag presses at `from`, passes the midpoint and releases at `to`. The rectangle is sorted,
// the read-out is not: from (2900, 1000) to (1800, 300) records {1800, 300, 2900, 1000} but reads
// "2900 , 1000  :  1800 , 300".
TEST_F(GrabOverlayTest, DragWithAnyButtonRecordsTheNormalisedRectangleAndReadsOutThePointsAsDragged) {
  struct Case {
    const char* name;
    ui::MouseButton button;
    POINT from;
    POINT to;
    ui::Rect expected;
  };
  // Points near the instruction and the read-out keep their place to them
  // at every display scale; the rectangle is the dragged one in pixels.
  auto at = [](int x, int y) { return POINT{px(x), px(y)}; };
  // The three cases that expect it drag between its corners in different directions, so they must
  // record the same rectangle.
  const ui::Rect upper{px(100), px(80), px(500), px(400)};
  const Case cases[] = {
      {"up-left, released over the read-out",
       ui::MouseButton::left,
       at(500, 400),
       at(100, 50),
       {px(100), px(50), px(500), px(400)}},
      {"down-right", ui::MouseButton::left, at(100, 80), at(500, 400), upper},
      {"down-left, right button", ui::MouseButton::right, at(500, 80), at(100, 400), upper},
      {"up-right, middle button", ui::MouseButton::middle, at(100, 400), at(500, 80), upper},
      {"across both monitors", ui::MouseButton::left, {2900, 1000}, {1800, 300}, {1800, 300, 2900, 1000}},
      {"click without moving", ui::MouseButton::left, {700, 600}, {700, 600}, {700, 600, 700, 600}},
  };
  ui::UniqueBitmap picture = solidPicture(3200, 1080, kPictureColor);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Still true from the case before; once cleared, it shows that this case's release set it.
    pendingGrab().AreaGrabbed = false;
    const std::string expectedReadOut = std::to_string(c.from.x) + " , " + std::to_string(c.from.y) + "  :  " +
                                        std::to_string(c.to.x) + " , " + std::to_string(c.to.y);
    std::string readOut;
    grab(picture.get(), {[&] { moveMouse(c.from); }, [&] { buttonAt(downFlag(c.button), c.from); },
                         [&] {
                           // Every dragging case changes x, so x alone tells them from the click,
                           // for which no move is sent between press and release.
                           if (c.to.x != c.from.x) moveMouse({(c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2});
                         },
                         [&] {
                           if (c.to.x != c.from.x) moveMouse(c.to);
                           // Read while the button is still down, because the release closes the
                           // overlay.
                           pollUntil([&] { return (readOut = overlay.label2.text()) == expectedReadOut; });
                         },
                         [&] { buttonAt(upFlag(c.button), c.to); }});

    EXPECT_EQ(readOut, expectedReadOut) << "press point before the colon, current point after it";
    const ui::Rect& r = pendingGrab().GrabRect;
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
    EXPECT_TRUE(pendingGrab().AreaGrabbed);
    EXPECT_FALSE(overlay.Dragging);
  }
}

TEST_F(GrabOverlayTest, BandInvertsThePictureAndEachMoveErasesThePreviousOne) {
  ui::UniqueBitmap picture = solidPicture(3200, 1080, kPictureColor);
  COLORREF firstBandOnScreen = 0;
  grab(picture.get(), {[] {
                         moveMouse({500, 400});
                       },
                       [] { sendMouse(MOUSEEVENTF_LEFTDOWN); },
                       [] {
                         moveMouse({100, 50});
                       },
                       [&] {
                         // Waiting for the band also keeps Windows from merging this move with the
                         // next one, which would leave no first band to erase.
                         firstBandOnScreen = settledPixel({300, 50}, kInvertedColor);
                         // Regaining the focus mid-drag must not copy the
                         // picture again and leave the band to be "erased"
                         // into the fresh copy.
                         SendMessageW(overlay.handle(), WM_ACTIVATE, WA_ACTIVE, 0);
                         // SendMessageW returns only once the overlay's thread has handled the
                         // activation, so this move is sure to follow it.
                         moveMouse({200, 150});
                       },
                       [] { sendMouse(MOUSEEVENTF_LEFTUP); }});

  EXPECT_EQ(firstBandOnScreen, kInvertedColor) << "the band shows on screen while dragging";
  HDC canvas = overlay.ImageGrab.canvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(GetPixel(canvas, 300, 50), kPictureColor) << "the first band was erased by the second move";
  // The last band runs from (500, 400) to (200, 150): y 150 is its top edge, x 200 its left edge,
  // and (300, 300) lies inside.
  EXPECT_EQ(GetPixel(canvas, 300, 150), kInvertedColor) << "the last band stays after the release";
  EXPECT_EQ(GetPixel(canvas, 200, 300), kInvertedColor);
  EXPECT_EQ(GetPixel(canvas, 300, 300), kPictureColor) << "the band is not filled";

  // Inverting the same outline twice cancels out, 0xDF going back to 0x20. It has to come after
  // the probes above, which need the band in place.
  overlay.DrawRubberBand(overlay.BandOrigin, overlay.BandCorner, R2_NOT);
  EXPECT_EQ(pixelsOtherThan(canvas, overlay.ImageGrab.pictureSize(), kPictureColor), 0)
      << "drawing the last band once more must restore the whole picture";
}

TEST_F(GrabOverlayTest, ReleaseWithoutAPressCompletesWithThePreviousLeftAndTop) {
  // With no press, the old left and top serve as the start of the drag: (700, 600) to (300, 900)
  // sorts into left 300, top 600, right 700, bottom 900. The old right 800 and bottom 650 play no
  // part.
  pendingGrab().GrabRect = {700, 600, 800, 650};
  ui::UniqueBitmap picture = solidPicture(3200, 1080, kPictureColor);
  // The button goes down before the overlay appears and comes up on it.
  sendMouse(MOUSEEVENTF_LEFTDOWN);
  grab(picture.get(), {[] { moveMouse({300, 900}); }, [] { buttonAt(MOUSEEVENTF_LEFTUP, {300, 900}); }});

  const ui::Rect& r = pendingGrab().GrabRect;
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.top, 600);
  EXPECT_EQ(r.right, 700);
  EXPECT_EQ(r.bottom, 900);
  EXPECT_TRUE(pendingGrab().AreaGrabbed);
  EXPECT_EQ(overlay.label2.text(), "") << "moves without a press leave the read-out alone";
}

TEST(DesktopCaptureTest, CopiesTheDesktopPixelsOfBothMonitors) {
  // There is no fixture here, so the test initialises the application itself.
  ui::application().initialize();
  // Straddles the border between the monitors at x 1920.
  ui::Form window({.className = "TCaptureTestForm",
                   .caption = "capture",
                   .clientWidth = 300,
                   .clientHeight = 100,
                   .stayOnTop = true,
                   .color = RGB(0x12, 0x9A, 0x56)});
  // Covers x 1800 to 2099 and y 200 to 299: 120 columns on the first monitor, 180 on the second.
  window.setBounds({1800, 200, 300, 100});
  window.show();
  // Client x 250 is screen x 2050, on the second monitor. Without this wait the capture could be
  // taken before the window has painted.
  ASSERT_EQ(waitForPixel(window.handle(), 250, 50, RGB(0x12, 0x9A, 0x56)), RGB(0x12, 0x9A, 0x56));

  ui::UniqueBitmap image = captureDesktop(3200, 1080);
  ASSERT_TRUE(image);
  const SIZE size = ui::bitmapSize(image.get());
  EXPECT_EQ(size.cx, 3200);
  EXPECT_EQ(size.cy, 1080);
  ui::UniqueDC dc(CreateCompatibleDC(nullptr));
  ui::SelectedObject select(dc.get(), image.get());
  EXPECT_EQ(GetPixel(dc.get(), 1850, 250), RGB(0x12, 0x9A, 0x56)) << "on the primary monitor";
  EXPECT_EQ(GetPixel(dc.get(), 2050, 250), RGB(0x12, 0x9A, 0x56)) << "on the second monitor";
  // A capture filled with one colour would pass the two checks above, but not this one.
  EXPECT_NE(GetPixel(dc.get(), 1850, 350), RGB(0x12, 0x9A, 0x56)) << "below the window";
}

}  // namespace
