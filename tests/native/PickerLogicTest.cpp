// The window picker's logic: the table's limit, thumbnail sizes and
// scaling, colour counting, handle text and the tile texts. Its skip rules
// are the lock's, tested in WindowRulesTest.

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <tuple>

#include "lock/WindowArea.h"
#include "picker/PickerLogic.h"

using namespace picker;

namespace {

// Feeds the picker's helpers inputs built in memory and compares the results with values worked
// out by hand. Two picture helpers form a pair: fromRows makes a 24-bit picture whose green and
// red follow from blue, and blues turns a picture back into rows of blue values while checking
// that relation, so scaled pictures compare as plain tables. The tests share no state. The last
// two turn to lock::lockAreaOf, which takes its rectangles from a FakeRects with some left out.
WindowRecord titled(std::string title, std::string className = "Notepad") {
  return {std::move(className), "65552", "32", std::move(title)};
}

TEST(WindowTable, TheTableStopsAt501) {
  auto table = std::make_unique<arDAta>();
  int32_t count = 0;
  for (int i = 0; i < 501; ++i) ASSERT_TRUE(recordWindow(*table, count, titled(std::to_string(i))));
  // The caller owns count, which is also the next free slot. A refused row has to leave it at 501,
  // or a loop up to count would run past the table.
  EXPECT_FALSE(recordWindow(*table, count, titled("one too many")));
  EXPECT_EQ(count, 501);
  EXPECT_EQ((*table)[500].title, "500");
  EXPECT_EQ((*table)[0].title, "0");
}

// The shorter side is scaled by the same factor and its fraction cut off: 1080 * 120 / 1920 is
// 67.5 and gives 67, while 20 * 120 / 2500 is 0.96 and gives 0. For 0 x 0 there is no longer side
// to divide by.
TEST(Thumbnail, TheLongerSideBecomes120) {
  for (const auto& [w, h, tw, th] : std::initializer_list<std::tuple<int, int, int, int>>{
           {128, 120, 120, 112},  // the fallback picture
           {60, 30, 120, 60},     // enlarged as a whole
           {2500, 20, 120, 0},    // too flat: no picture
           {20, 2500, 0, 120},
           {240, 100, 120, 50},
           {100, 240, 50, 120},
           {500, 500, 120, 120},
           {1920, 1080, 120, 67},
           {0, 0, 0, 0},
           {70000, 70000, 120, 120},
       })
    EXPECT_EQ(thumbnailSize(w, h), (PictureSize{tw, th})) << w << "x" << h;
}

// The first row sets the width, so the table needs at least one row and none longer than the
// first. A value of 10 is stored as the bytes 10, 11, 12; the casts wrap, so 255 becomes 255, 0,
// 1.
Picture24 fromRows(std::initializer_list<std::initializer_list<uint8_t>> rows) {
  const int height = static_cast<int>(rows.size());
  const int width = static_cast<int>(rows.begin()->size());
  Picture24 p(width, height);
  int y = 0;
  for (auto row : rows) {
    int x = 0;
    for (uint8_t v : row) {
      uint8_t* px = p.pixel(x++, y);
      px[0] = v;
      px[1] = static_cast<uint8_t>(v + 1);
      px[2] = static_cast<uint8_t>(v + 2);
    }
    ++y;
  }
  return p;
}

std::vector<std::vector<uint8_t>> blues(const Picture24& p) {
  std::vector<std::vector<uint8_t>> rows;
  for (int y = 0; y < p.height; ++y) {
    rows.emplace_back();
    for (int x = 0; x < p.width; ++x) {
      const uint8_t* px = p.pixel(x, y);
      // Blue alone would miss a copy that mixes up the other two channels. gtest's ASSERT macros
      // need a function returning void, hence EXPECT.
      EXPECT_EQ(px[1], static_cast<uint8_t>(px[0] + 1));
      EXPECT_EQ(px[2], static_cast<uint8_t>(px[0] + 2));
      rows.back().push_back(px[0]);
    }
  }
  return rows;
}

TEST(NearestNeighbour, RepeatsWhenEnlargingDropsWhenShrinking) {
  const Picture24 two = fromRows({{1, 2}, {3, 4}});
  EXPECT_EQ(blues(scaleNearest(two, 4, 4)),
            (std::vector<std::vector<uint8_t>>{{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}}));
  // Column x comes from source column x * 2 / 3, cut to 0, 0, 1; sampling at pixel centres would
  // give 1, 2, 2 instead.
  EXPECT_EQ(blues(scaleNearest(two, 3, 2)), (std::vector<std::vector<uint8_t>>{{1, 1, 2}, {3, 3, 4}}));
  const Picture24 four = fromRows({{10, 11, 12, 13}, {20, 21, 22, 23}, {30, 31, 32, 33}, {40, 41, 42, 43}});
  EXPECT_EQ(blues(scaleNearest(four, 2, 2)), (std::vector<std::vector<uint8_t>>{{10, 12}, {30, 32}}));
  EXPECT_EQ(blues(scaleNearest(four, 4, 1)), (std::vector<std::vector<uint8_t>>{{10, 11, 12, 13}}));
  const Picture24 none = scaleNearest(four, 120, 0);
  EXPECT_EQ(none.height, 0);
  EXPECT_TRUE(none.bytes.empty());
  // With no source pixel to repeat, the result is zeros at the size asked for: 9 bytes of pixels
  // rounded up to a stride of 12, three times.
  EXPECT_EQ(scaleNearest(Picture24{}, 3, 3).bytes, std::vector<uint8_t>(3 * 12, 0));
}

TEST(CountColors, CountsDistinctColoursWithRowPaddingIgnored) {
  EXPECT_EQ(CountColors(Picture24{}), 0u);
  EXPECT_EQ(CountColors(Picture24(5, 0)), 0u);
  Picture24 p(3, 2);  // stride 12: three padding bytes per row
  EXPECT_EQ(CountColors(p), 1u);
  // Bytes 9 to 11 end the first row and 21 to 23 the second. A count that ignored the stride would
  // take 0xEE for another colour.
  for (std::size_t i = 9; i < 12; ++i) p.bytes[i] = p.bytes[12 + i] = 0xEE;  // padding is not a pixel
  EXPECT_EQ(CountColors(p), 1u);
  p.pixel(2, 1)[2] = 1;  // differs in red only
  EXPECT_EQ(CountColors(p), 2u);
  p.pixel(0, 1)[0] = 1;  // blue only
  EXPECT_EQ(CountColors(p), 3u);
  p.pixel(1, 0)[0] = 1;  // same colour as (0, 1)
  EXPECT_EQ(CountColors(p), 3u);

  Picture24 all(4096, 4096);  // every 24-bit colour exactly once
  for (int y = 0; y < all.height; ++y)
    for (int x = 0; x < all.width; ++x) {
      // c runs from 0 to 2^24 - 1 and its bytes become blue, green and red: x = 1, y = 16 gives
      // 65537, stored as 1, 0, 1.
      const uint32_t c = static_cast<uint32_t>(y) * 4096u + static_cast<uint32_t>(x);
      uint8_t* px = all.pixel(x, y);
      px[0] = static_cast<uint8_t>(c);
      px[1] = static_cast<uint8_t>(c >> 8);
      px[2] = static_cast<uint8_t>(c >> 16);
    }
  EXPECT_EQ(CountColors(all), 1u << 24);
}

TEST(BlankTest, AgreesWithTheFullCount) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    const int w = 1 + static_cast<int>(random() % 9);
    const int h = static_cast<int>(random() % 6);
    const uint32_t palette = 1 + random() % 4;
    Picture24 p(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t c = random() % palette;
        // c is 0 to 3, so a picture has at most four colours: 0 sets blue to 0, 1 green to 40, 2
        // red to 80 and 3 blue to 120.
        p.pixel(x, y)[c % 3] = static_cast<uint8_t>(c * 40);
      }
    ASSERT_EQ(isBlankPicture(p), CountColors(p) < kBlankThreshold) << w << "x" << h;
  }
  EXPECT_TRUE(isBlankPicture(Picture24{}));
}

// One character that is not a digit, wherever it stands, turns the whole text into 0; leading
// digits are not kept. A caller therefore cannot tell bad text from the handle 0.
TEST(HandleText, BackToThe32BitHandle) {
  for (const auto& [text, value] : std::initializer_list<std::pair<const char*, uint32_t>>{
           {"0", 0},
           {"7", 7},
           {"99999", 99999},    // five digits: read directly
           {"100000", 100000},  // six: 10000 * 10 + 0
           {"65552", 65552},
           {"123456", 123456},
           {"2147483647", 2147483647u},
           {"2147483648", 2147483648u},  // above the signed range, intact
           {"4294967295", 4294967295u},
           {"4294967296", 0},  // modulo 2^32
           {"4294967297", 1},
           {"00012", 12},
           {"", 0},
           {"12a45", 0},
           {"-1", 0},
           {"1234x", 0},
           {" 123", 0},
           {"123456789x", 0},
       })
    EXPECT_EQ(HandleFromText(text), value) << text;
}

TEST(TileTexts, TitleRowPathRowAndPlacement) {
  EXPECT_EQ(titleCaption("Untitled - Notepad \xC3\xA9"), " UNTITLED - NOTEPAD \xC3\xA9");
  EXPECT_EQ(titleCaption("Empty"), " EMPTY");
  EXPECT_FALSE(titleLeftAligned(std::string(45, 'a')));
  EXPECT_TRUE(titleLeftAligned(std::string(46, 'a')));
  EXPECT_FALSE(pathLeftAligned(372, 382));
  EXPECT_TRUE(pathLeftAligned(373, 382));
  // The expected values fit halving each size before subtracting: 1080 / 2 - 525 / 2 is 540 - 262
  // = 278, where (1080 - 525) / 2 would give 277.
  EXPECT_EQ(pickerOrigin(1920, 1080, 384, 525), (Origin{768, 278}));
  EXPECT_EQ(pickerOrigin(1280, 1024, 384, 525), (Origin{448, 250}));
  EXPECT_EQ(pickerOrigin(300, 400, 384, 525), (Origin{-42, -62}));  // truncated toward zero
}

TEST(TileTexts, ExplanationByteForByte) {
  EXPECT_EQ(explanationText(),
            "If image is not available\r---------------------------\r\rPossible reasons:\r\r"
            " - Protection against screenshots is enabled\r - Application is minimized\r"
            " - Hardware incompatibility\r - Window capture is blocked in BIOS settings\r\r\r\r");
  EXPECT_EQ(explanationText().find('\n'), std::string::npos);
  const std::string text = explanationText();
  const std::size_t ruleStart = text.find('\r') + 1;
  EXPECT_EQ(text.substr(ruleStart, text.find('\r', ruleStart) - ruleStart), std::string(27, '-'))
      << "the heading's rule is one line of 27 dashes";
}

struct FakeRects : lock::WindowRectSource {
  std::optional<ui::Rect> frame;
  std::optional<ui::Rect> window;
  std::optional<ui::Rect> client;
  std::optional<ui::Rect> visibleFrame() const override { return frame; }
  std::optional<ui::Rect> windowRect() const override { return window; }
  std::optional<ui::Rect> clientArea() const override { return client; }
};

TEST(WindowLockArea, TheVisibleFrameWhenKnownElseTheWindowRectangle) {
  const ui::Rect whole{93, 100, 1107, 807};
  const ui::Rect seen{100, 100, 1100, 800};
  FakeRects both;
  both.frame = seen;
  both.window = whole;
  EXPECT_EQ(lock::lockAreaOf(both), seen);
  FakeRects noFrame;  // the system's call failed
  noFrame.window = whole;
  EXPECT_EQ(lock::lockAreaOf(noFrame), whole);
  FakeRects emptyFrame;
  // Known, but without width or height: taken as it is, the lock area would shrink to one point.
  emptyFrame.frame = ui::Rect{5, 5, 5, 5};
  emptyFrame.window = whole;
  EXPECT_EQ(lock::lockAreaOf(emptyFrame), whole);
  EXPECT_FALSE(lock::lockAreaOf(FakeRects{}));
  FakeRects negative;  // monitor 2 left of monitor 1
  negative.frame = ui::Rect{-1200, 10, -300, 700};
  negative.window = ui::Rect{-1207, 10, -293, 707};
  EXPECT_EQ(lock::lockAreaOf(negative), (ui::Rect{-1200, 10, -300, 700}));
}

// Inside the window only: the client area, and the frame as without the
// option when the window has no client area to hold (minimised, rolled up).
TEST(WindowLockArea, TheClientPartIsTheClientAreaWhileItHasOneElseTheFrame) {
  const ui::Rect seen{100, 100, 1100, 800};
  const ui::Rect inside{108, 151, 1092, 792};
  struct Case {
    const char* name;
    std::optional<ui::Rect> client;
    std::optional<ui::Rect> held;
  };
  // held is the area expected when the client part is asked for. Absent, zero by zero and -984
  // wide (108 - 1092) all lead back to the frame; negative edges with a positive size are kept.
  const Case cases[] = {
      {"a client area", inside, inside},
      {"left of the origin", ui::Rect{-1192, 51, -308, 692}, ui::Rect{-1192, 51, -308, 692}},
      {"none known", std::nullopt, seen},
      {"empty", ui::Rect{108, 151, 108, 151}, seen},
      {"inverted", ui::Rect{1092, 792, 108, 151}, seen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRects rects;
    rects.frame = seen;
    rects.window = ui::Rect{93, 100, 1107, 807};
    rects.client = c.client;
    EXPECT_EQ(lock::lockAreaOf(rects, lock::WindowPart::client), c.held);
    EXPECT_EQ(lock::lockAreaOf(rects, lock::WindowPart::frame), seen) << "the frame ignores the client area";
  }
}

}  // namespace
