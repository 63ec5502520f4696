// The pictures at other display scales: glyphs drawn for the scale, never
// resampled into key-coloured fringes; the large pictures at the scaled size;
// the 96 DPI pictures exactly as they have always been; icon images for
// every size the shell asks for at 100, 125 and 150 %, none of them stretched.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "assets/Resources.h"
#include "ui/Bitmap.h"
#include "ui/Handles.h"
#include "ui/Scale.h"

namespace {

constexpr int kCommonDpis[] = {96, 120, 144, 168, 192};
constexpr const char* kKeyColouredGlyphs[] = {"CHECKED", "UNCHECKED", "GRAYED", "XCLOSE", "INFOGLYPH"};
constexpr const char* kLargePictures[] = {"FALLBACK", "FIRSTRUN"};

// Pixels as 0xRRGGBB, top row first.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;

  std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
  bool operator==(const Pixels&) const = default;
};

Pixels pixelsOf(HBITMAP bitmap) {
  const SIZE size = ui::bitmapSize(bitmap);
  Pixels out{size.cx, size.cy, std::vector<std::uint32_t>(static_cast<std::size_t>(size.cx) * size.cy)};
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  ui::UniqueDC dc(CreateCompatibleDC(nullptr));
  GetDIBits(dc.get(), bitmap, 0, static_cast<UINT>(size.cy), out.rgb.data(), &info, DIB_RGB_COLORS);
  for (std::uint32_t& p : out.rgb) p &= 0xFFFFFF;
  return out;
}

const BYTE* resourceBytes(LPCWSTR name, LPCWSTR type) {
  const HMODULE module = GetModuleHandleW(nullptr);
  const HRSRC resource = FindResourceW(module, name, type);
  const HGLOBAL data = resource ? LoadResource(module, resource) : nullptr;
  return data ? static_cast<const BYTE*>(LockResource(data)) : nullptr;
}

// The picture as the resource holds it, read byte by byte: the file
// assets/make_assets.py wrote (24 bits a pixel, or 8 with a palette), with
// no loader in between.
Pixels resourcePixels(const std::string& name) {
  const std::wstring wideName(name.begin(), name.end());
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(resourceBytes(wideName.c_str(), RT_BITMAP));
  if (!header || header->biHeight <= 0 || (header->biBitCount != 24 && header->biBitCount != 8)) return {};
  const int width = header->biWidth;
  const int height = header->biHeight;
  const int bytesPerPixel = header->biBitCount / 8;
  const int stride = (width * bytesPerPixel + 3) / 4 * 4;
  const auto* palette = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header) + header->biSize);
  const BYTE* bits = reinterpret_cast<const BYTE*>(palette + (bytesPerPixel == 1 ? header->biClrUsed : 0));
  Pixels out{width, height, {}};
  for (int y = 0; y < height; ++y) {
    const BYTE* row = bits + static_cast<std::size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      if (bytesPerPixel == 1) {
        const RGBQUAD c = palette[row[x]];
        out.rgb.push_back(c.rgbRed << 16 | c.rgbGreen << 8 | c.rgbBlue);
      } else {
        out.rgb.push_back(row[3 * x] | row[3 * x + 1] << 8 | row[3 * x + 2] << 16);
      }
    }
  }
  return out;
}

Pixels loaded(const char* name, int dpi) {
  ui::UniqueBitmap bitmap = ui::loadResourceBitmap(name, dpi);
  return bitmap ? pixelsOf(bitmap.get()) : Pixels{};
}

TEST(DisplayScale, ScaledRoundsOnceAsMulDivDoes) {
  static_assert(ui::scaled(18, 120) == 23, "22.5 rounds up");
  for (const int dpi : {72, 96, 108, 120, 132, 144, 168, 192, 240})
    for (int designed = -60; designed <= 450; ++designed)
      ASSERT_EQ(ui::scaled(designed, dpi), MulDiv(designed, dpi, 96)) << designed << " at " << dpi;
}

TEST(ScaledPictures, At96DpiEveryPictureIsItsOneTimesResourceUnchanged) {
  std::vector<const char*> names(std::begin(kKeyColouredGlyphs), std::end(kKeyColouredGlyphs));
  names.insert(names.end(), std::begin(kLargePictures), std::end(kLargePictures));
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const Pixels drawn = resourcePixels(name);
    ASSERT_GT(drawn.width, 0);
    EXPECT_TRUE(loaded(name, 96) == drawn);
    const SIZE size = ui::resourceBitmapSize(name, 96);
    EXPECT_EQ(size.cx, drawn.width);
    EXPECT_EQ(size.cy, drawn.height);
  }
}

// A resampled glyph would show colours between its ink and its key colour
// along every edge, which drawTransparent no longer strips: so every pixel
// of every scale must be a colour of the 1x glyph, the key included, and
// the bottom-left pixel must still be the key.
TEST(ScaledPictures, GlyphsComeAtTheScaledSizeInTheirOneTimesColoursOnly) {
  for (const char* name : kKeyColouredGlyphs) {
    const Pixels one = resourcePixels(name);
    ASSERT_GT(one.width, 0) << name;
    const std::set<std::uint32_t> colours(one.rgb.begin(), one.rgb.end());
    const std::uint32_t key = one.at(0, one.height - 1);
    for (const int dpi : kCommonDpis) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(dpi));
      const Pixels glyph = loaded(name, dpi);
      ASSERT_EQ(glyph.width, ui::scaled(one.width, dpi));
      ASSERT_EQ(glyph.height, ui::scaled(one.height, dpi));
      const SIZE announced = ui::resourceBitmapSize(name, dpi);
      EXPECT_EQ(announced.cx, glyph.width);
      EXPECT_EQ(announced.cy, glyph.height);
      EXPECT_EQ(glyph.at(0, glyph.height - 1), key);
      int foreign = 0;
      int ink = 0;
      for (const std::uint32_t p : glyph.rgb) {
        if (!colours.contains(p)) ++foreign;
        if (p != key) ++ink;
      }
      EXPECT_EQ(foreign, 0) << "pixels of a colour the 1x glyph does not have";
      EXPECT_GT(ink, 0) << "a glyph, not an empty box";
    }
  }
}

// Between the drawn scales, and past them, a glyph is the largest drawing
// that fits the scaled box, untouched, for the caller to centre.
TEST(ScaledPictures, BetweenTheDrawnScalesAGlyphIsTheLargestDrawingThatFits) {
  struct Case {
    const char* name;
    int dpi;
    const char* expected;
  };
  const Case cases[] = {
      {"GRAYED", 108, "GRAYED"},           {"CHECKED", 132, "CHECKED_125"},     {"XCLOSE", 156, "XCLOSE_150"},
      {"INFOGLYPH", 180, "INFOGLYPH_175"}, {"UNCHECKED", 240, "UNCHECKED_200"}, {"XCLOSE", 72, "XCLOSE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.dpi));
    const Pixels drawing = resourcePixels(c.expected);
    ASSERT_GT(drawing.width, 0);
    EXPECT_TRUE(loaded(c.name, c.dpi) == drawing);
    const SIZE announced = ui::resourceBitmapSize(c.name, c.dpi);
    EXPECT_EQ(announced.cx, drawing.width);
    EXPECT_EQ(announced.cy, drawing.height);
  }
}

TEST(ScaledPictures, AMissingPictureIsEmptyAtEveryScale) {
  for (const int dpi : {96, 144, 156}) {
    EXPECT_FALSE(ui::loadResourceBitmap("NOSUCHPICTURE", dpi)) << dpi;
    EXPECT_EQ(ui::resourceBitmapSize("NOSUCHPICTURE", dpi).cx, 0) << dpi;
  }
}

// How far in from an edge the picture's first landmark lies, in pixels.
using Landmark = std::function<int(const Pixels&)>;

// The fallback tile's window outline, from the left along the middle row.
int outlineFromLeft(const Pixels& p) {
  int x = 0;
  while (x < p.width && p.at(x, p.height / 2) == 0xFFFFFF) ++x;
  return x;
}

// The first-run picture's taskbar, dark along the bottom.
int taskbarHeight(const Pixels& p) {
  int rows = 0;
  while (rows < p.height && (p.at(2, p.height - 1 - rows) & 0xFF) < 0x80) ++rows;
  return rows;
}

// The large pictures fill the scaled box whatever the scale: the drawing
// itself where there is one, otherwise the whole picture reduced (or past
// 200 % enlarged), never a crop, which would leave every landmark at its
// drawn distance from the edge.
TEST(ScaledPictures, LargePicturesFillTheScaledBoxWithTheWholePicture) {
  struct Case {
    const char* name;
    Landmark landmark;
    int designed;
  };
  const Case cases[] = {{"FALLBACK", outlineFromLeft, 14}, {"FIRSTRUN", taskbarHeight, 40}};
  for (const Case& c : cases) {
    const Pixels one = resourcePixels(c.name);
    ASSERT_GT(one.width, 0);
    ASSERT_EQ(c.landmark(one), c.designed) << c.name;
    for (const int dpi : {120, 144, 168, 192, 240}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi));
      const Pixels picture = loaded(c.name, dpi);
      ASSERT_EQ(picture.width, ui::scaled(one.width, dpi));
      ASSERT_EQ(picture.height, ui::scaled(one.height, dpi));
      const SIZE announced = ui::resourceBitmapSize(c.name, dpi);
      EXPECT_EQ(announced.cx, picture.width);
      EXPECT_EQ(announced.cy, picture.height);
      EXPECT_NEAR(c.landmark(picture), ui::scaled(c.designed, dpi), 1);
    }
  }
  for (const char* name : {"FALLBACK_150", "FALLBACK_200", "FIRSTRUN_150", "FIRSTRUN_200"})
    ASSERT_GT(resourcePixels(name).width, 0) << name;
  EXPECT_TRUE(loaded("FALLBACK", 144) == resourcePixels("FALLBACK_150"));
  EXPECT_TRUE(loaded("FIRSTRUN", 144) == resourcePixels("FIRSTRUN_150"));
  EXPECT_TRUE(loaded("FIRSTRUN", 192) == resourcePixels("FIRSTRUN_200"));

  // A smooth reduction, not rows and columns dropped: the fallback's five
  // drawn colours gain the blends along its edges.
  const Pixels reduced = loaded("FALLBACK", 168);
  EXPECT_GT(std::set<std::uint32_t>(reduced.rgb.begin(), reduced.rgb.end()).size(), 5u);
}

// One image of an icon resource, as the resource holds it: 4 bits a pixel,
// the 16-colour palette, the colour bits and the transparency mask.
struct IconResourceImage {
  const BITMAPINFOHEADER* header = nullptr;

  int size() const { return header->biWidth; }
  std::uint32_t colour(int x, int y) const {
    const auto* palette = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header) + header->biSize);
    const BYTE* bits = reinterpret_cast<const BYTE*>(palette + 16);
    const int stride = (size() * 4 + 31) / 32 * 4;
    const BYTE pair = bits[static_cast<std::size_t>(size() - 1 - y) * stride + x / 2];
    const RGBQUAD c = palette[x % 2 ? pair & 0x0F : pair >> 4];
    return c.rgbRed << 16 | c.rgbGreen << 8 | c.rgbBlue;
  }
  bool seeThrough(int x, int y) const {
    const auto* palette = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header) + header->biSize);
    const BYTE* mask =
        reinterpret_cast<const BYTE*>(palette + 16) + static_cast<std::size_t>((size() * 4 + 31) / 32 * 4) * size();
    const int stride = (size() + 31) / 32 * 4;
    return mask[static_cast<std::size_t>(size() - 1 - y) * stride + x / 8] & (0x80 >> (x % 8));
  }
};

// The image the system picks for a size, as LoadImage does.
IconResourceImage iconImageFor(int id, int size) {
  const auto* group = resourceBytes(MAKEINTRESOURCEW(id), RT_GROUP_ICON);
  if (!group) return {};
  const int imageId = LookupIconIdFromDirectoryEx(const_cast<BYTE*>(group), TRUE, size, size, LR_DEFAULTCOLOR);
  return {reinterpret_cast<const BITMAPINFOHEADER*>(resourceBytes(MAKEINTRESOURCEW(imageId), RT_ICON))};
}

// The tray asks for the small-icon size (16, 20, 24 px at 100, 125, 150 %),
// the About box for the logo at 32, 40, 48 px: each must be an image of its
// own in the icon, drawn as it is, so no pixel is a blend of its neighbours.
TEST(ProgramIcons, EverySizeOfTheTrayAndTheLogoIsAnImageDrawnForIt) {
  constexpr std::uint32_t kBackdrop = 0x010203;
  for (const int id : {IDI_ZENTARO, IDI_ZENTARO_LOCKED}) {
    for (const int size : {16, 20, 24, 32, 40, 48}) {
      SCOPED_TRACE("icon " + std::to_string(id) + " at " + std::to_string(size));
      const IconResourceImage image = iconImageFor(id, size);
      ASSERT_NE(image.header, nullptr);
      ASSERT_EQ(image.header->biWidth, size);
      ASSERT_EQ(image.header->biHeight, 2 * size) << "colour bits and mask";

      ui::UniqueIcon icon(
          static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0)));
      ASSERT_TRUE(icon);
      ICONINFO info{};
      ASSERT_TRUE(GetIconInfo(icon.get(), &info));
      ui::UniqueBitmap colourBits(info.hbmColor);
      ui::UniqueBitmap maskBits(info.hbmMask);
      EXPECT_EQ(ui::bitmapSize(colourBits.get()).cx, size);
      EXPECT_EQ(ui::bitmapSize(colourBits.get()).cy, size);

      BITMAPINFO canvasInfo{};
      canvasInfo.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
      void* bits = nullptr;
      ui::UniqueBitmap canvas(CreateDIBSection(nullptr, &canvasInfo, DIB_RGB_COLORS, &bits, nullptr, 0));
      ASSERT_TRUE(canvas);
      std::fill_n(static_cast<std::uint32_t*>(bits), size * size, kBackdrop);
      {
        ui::UniqueDC dc(CreateCompatibleDC(nullptr));
        ui::SelectedObject select(dc.get(), canvas.get());
        DrawIconEx(dc.get(), 0, 0, icon.get(), size, size, 0, nullptr, DI_NORMAL);
      }
      const Pixels drawn = pixelsOf(canvas.get());
      int wrong = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          if (drawn.at(x, y) != (image.seeThrough(x, y) ? kBackdrop : image.colour(x, y))) ++wrong;
      EXPECT_EQ(wrong, 0) << "pixels that differ from the image drawn for this size";
    }
  }
}

}  // namespace
