#pragma once
// The window picker's decisions that need no window: the skip rules, the thumbnail arithmetic and scaling, the
// colour count of a picture, the handle text and the tile texts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/WindowTable.h"

namespace picker {

// The first skip rule (1 to 10) that leaves the window out of the picker,
// judged on its picture's size; 0 when the window is kept. The lock finds a
// remembered program's windows by the same rules (lock::listingRule).
int skipRule(const WindowRecord& window, int pictureWidth, int pictureHeight);
inline bool skipWindow(const WindowRecord& window, int pictureWidth, int pictureHeight) {
  return skipRule(window, pictureWidth, pictureHeight) != 0;
}

// ASCII letters a to z upper-cased; every other byte stays as it is.
std::string upperAscii(std::string_view text);

// --- Thumbnails -------------------------------------------------------------

inline constexpr int kThumbnailBox = 120;

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// The longer side becomes the box's (120 at 96 DPI), the other keeps the
// proportion, rounded down; a very flat picture gets 0 on its short side. An
// empty picture stays empty.
PictureSize thumbnailSize(int width, int height, int box = kThumbnailBox);

// Pixels of 24 bits, blue-green-red, rows `stride` bytes apart (padded to a
// multiple of 4 as in a device-independent bitmap).
struct Picture24 {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bytes;

  Picture24() = default;
  Picture24(int width, int height);
  static int strideFor(int width) { return (width * 3 + 3) & ~3; }
  int stride() const { return strideFor(width); }
  uint8_t* pixel(int x, int y) { return bytes.data() + static_cast<std::size_t>(y) * stride() + x * 3; }
  const uint8_t* pixel(int x, int y) const { return bytes.data() + static_cast<std::size_t>(y) * stride() + x * 3; }
};

// Nearest-neighbour scaling of the whole picture: rows and columns are
// dropped when shrinking and repeated when enlarging, never blended.
Picture24 scaleNearest(const Picture24& source, int width, int height);

// The number of distinct colours of a picture.
uint32_t CountColors(const uint8_t* bits, int width, int height, int stride);
inline uint32_t CountColors(const Picture24& p) { return CountColors(p.bytes.data(), p.width, p.height, p.stride()); }

// The blank test: a picture of fewer than 3 distinct colours is unusable.
// It stops at the third colour, so a real window's picture is judged after a
// few pixels; it always agrees with CountColors(...) < 3.
inline constexpr uint32_t kBlankThreshold = 3;
bool isBlankPicture(const uint8_t* bits, int width, int height, int stride);
inline bool isBlankPicture(const Picture24& p) { return isBlankPicture(p.bytes.data(), p.width, p.height, p.stride()); }

// --- Handles and tile texts -------------------------------------------------

// The decimal text of a handle back to its 32-bit value: 0 for a text with a
// non-digit or no digit at all; the value is taken modulo 2^32.
uint32_t HandleFromText(std::string_view text);

// The title row: a blank, then the title upper-cased.
std::string titleCaption(std::string_view title);
// Titles longer than 45 characters are left-aligned, shorter ones centred.
bool titleLeftAligned(std::string_view title);
// The path row is left-aligned when its text and a 10-pixel margin do not fit.
bool pathLeftAligned(int textWidth, int holderWidth);

// Where the picker goes: centred on the first monitor's size, measured from
// the screen origin, divisions truncated toward zero.
struct Origin {
  int left = 0;
  int top = 0;
  bool operator==(const Origin&) const = default;
};
Origin pickerOrigin(int monitorWidth, int monitorHeight, int pickerWidth, int pickerHeight);

// The information button's message: lines ended by carriage returns only.
std::string explanationText();

}  // namespace picker
