/*
 * Picks the encoding from the bytes themselves: the marks are tested first, then plain ASCII, and
 * only what remains goes to the ANSI decoder.
 */
#include "ui/SettingsEncoding.h"

#include "ui/Unicode.h"

namespace ui {

namespace {

constexpr std::string_view kUtf16Mark = "\xFF\xFE";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace

std::string decodeSettingsBytes(std::string_view bytes, const AnsiDecoder& fromAnsi) {
  if (bytes.starts_with(kUtf16Mark)) {
    bytes.remove_prefix(kUtf16Mark.size());
    // An odd byte at the end is dropped: 5 bytes make 2 units.
    std::u16string units(bytes.size() / 2, u'\0');
    // Low byte first, so 42 04 becomes 0x0442. The unsigned casts keep bytes from 0x80 up from
    // being sign-extended.
    for (std::size_t i = 0; i < units.size(); ++i)
      units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return toUtf8(units);
  }
  // The trip through UTF-16 replaces malformed bytes with U+FFFD.
  if (bytes.starts_with(kUtf8Mark)) return toUtf8(toUtf16(bytes.substr(kUtf8Mark.size())));
  // Without a decoder, unmarked bytes come back unchanged even when they are not ASCII.
  if (isAscii(bytes) || !fromAnsi) return std::string(bytes);
  return fromAnsi(bytes);
}

std::string encodeSettingsText(std::string_view utf8) {
  if (isAscii(utf8)) return std::string(utf8);
  const std::u16string units = toUtf16(utf8);
  std::string bytes(kUtf16Mark);
  bytes.reserve(bytes.size() + 2 * units.size());
  for (const char16_t unit : units) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

}  // namespace ui
