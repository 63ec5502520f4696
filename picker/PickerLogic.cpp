#include "picker/PickerLogic.h"

#include <bit>
#include <cstring>
#include <memory>
#include <utility>

#include "lock/WindowRules.h"
#include "ui/Unicode.h"

namespace picker {

std::string upperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

int skipRule(const WindowRecord& window, int pictureWidth, int pictureHeight) {
  return lock::listingRule(window.title, window.className, pictureWidth, pictureHeight);
}

PictureSize thumbnailSize(int width, int height, int box) {
  if (width <= 0 || height <= 0) return {};
  const int64_t w = width;
  const int64_t h = height;
  if (w > h) return {box, static_cast<int>(h * box / w)};
  return {static_cast<int>(w * box / h), box};
}

Picture24::Picture24(int w, int h)
    : width(w > 0 ? w : 0),
      height(h > 0 ? h : 0),
      bytes(static_cast<std::size_t>(strideFor(width)) * static_cast<std::size_t>(height)) {}

Picture24 scaleNearest(const Picture24& source, int width, int height) {
  Picture24 scaled(width, height);
  if (source.width == 0 || source.height == 0) return scaled;
  std::vector<int> columns(static_cast<std::size_t>(scaled.width));
  for (int x = 0; x < scaled.width; ++x)
    columns[static_cast<std::size_t>(x)] = static_cast<int>(int64_t{x} * source.width / scaled.width);
  for (int y = 0; y < scaled.height; ++y) {
    const int sourceY = static_cast<int>(int64_t{y} * source.height / scaled.height);
    uint8_t* out = scaled.pixel(0, y);
    for (int x = 0; x < scaled.width; ++x, out += 3)
      std::memcpy(out, source.pixel(columns[static_cast<std::size_t>(x)], sourceY), 3);
  }
  return scaled;
}

namespace {

// A colour as one number: blue in the low byte, as the pixel stores it.
inline uint32_t colourAt(const uint8_t* p) { return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16); }

}  // namespace

// One bit per 24-bit colour: the red-green table with all 65,536 blue sets
// laid out in a row (2 MiB), so a colour's bit is found with one index and
// no pointer to follow. The word of the last colours stays in a register
// until a colour of another word comes: in the flat areas of a window's
// picture most pixels then touch no memory at all.
uint32_t CountColors(const uint8_t* bits, int width, int height, int stride) {
  if (!bits || width <= 0 || height <= 0) return 0;
  constexpr std::size_t kWords = (std::size_t{1} << 24) / 64;
  const auto seen = std::make_unique<uint64_t[]>(kWords);
  uint32_t word = colourAt(bits) >> 6;
  uint64_t pending = 0;
  for (int y = 0; y < height; ++y) {
    const uint8_t* p = bits + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x, p += 3) {
      const uint32_t colour = colourAt(p);
      if (colour >> 6 != word) {
        seen[word] |= pending;
        word = colour >> 6;
        pending = 0;
      }
      pending |= uint64_t{1} << (colour & 63);
    }
  }
  seen[word] |= pending;
  uint32_t count = 0;
  for (std::size_t i = 0; i < kWords; ++i) count += static_cast<uint32_t>(std::popcount(seen[i]));
  return count;
}

bool isBlankPicture(const uint8_t* bits, int width, int height, int stride) {
  if (!bits || width <= 0 || height <= 0) return true;
  uint32_t seen[kBlankThreshold - 1]{};
  uint32_t distinct = 0;
  for (int y = 0; y < height; ++y) {
    const uint8_t* p = bits + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x, p += 3) {
      const uint32_t colour = colourAt(p);
      bool known = false;
      for (uint32_t i = 0; i < distinct; ++i) known = known || seen[i] == colour;
      if (known) continue;
      if (distinct == kBlankThreshold - 1) return false;
      seen[distinct++] = colour;
    }
  }
  return true;
}

// Up to five characters are read directly; a longer text as its first five
// digits times ten to the power of the rest's length plus the rest, modulo
// 2^32, so handles above 2147483647 come back intact.
uint32_t HandleFromText(std::string_view text) {
  if (text.empty()) return 0;
  for (char c : text)
    if (c < '0' || c > '9') return 0;
  auto digits = [](std::string_view part) {
    uint32_t value = 0;
    for (char c : part) value = value * 10u + static_cast<uint32_t>(c - '0');
    return value;
  };
  if (text.size() <= 5) return digits(text);
  uint32_t scale = 1;
  for (std::size_t i = 5; i < text.size(); ++i) scale *= 10u;
  return digits(text.substr(0, 5)) * scale + digits(text.substr(5));
}

std::string titleCaption(std::string_view title) {
  std::string caption(1, ' ');
  caption.append(upperAscii(title));
  return caption;
}

bool titleLeftAligned(std::string_view title) { return ui::utf16Length(title) > 45; }

bool pathLeftAligned(int textWidth, int holderWidth) { return textWidth + 10 > holderWidth; }

Origin pickerOrigin(int monitorWidth, int monitorHeight, int pickerWidth, int pickerHeight) {
  return {monitorWidth / 2 - pickerWidth / 2, monitorHeight / 2 - pickerHeight / 2};
}

std::string explanationText() {
  return "If image is not available\r"
         "---------------------------\r"
         "\r"
         "Possible reasons:\r"
         "\r"
         " - Protection against screenshots is enabled\r"
         " - Application is minimized\r"
         " - Hardware incompatibility\r"
         " - Window capture is blocked in BIOS settings\r"
         "\r\r\r";
}

}  // namespace picker
