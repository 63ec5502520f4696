/*
 * Converts between UTF-8 and UTF-16 one code point at a time. Whatever reads UTF-8 by character
 * goes through nextCodePoint(), so the conversion, the unit count and the prefix agree on where
 * characters end and on what a bad byte counts for. Malformed input never fails; it becomes
 * U+FFFD.
 */
#include "ui/Unicode.h"

#include <cstdint>

namespace ui {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The next code point of UTF-8 text at `at`, which moves past it. Overlong
// forms, surrogates and values past U+10FFFF are not characters: each bad
// byte yields U+FFFD on its own.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
  // char may be signed; without the cast, bytes from 0x80 up could compare as negative.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  std::size_t length = 0;
  char32_t value = 0;
  // The smallest value that needs this length. C0 80 decodes to 0, below 0x80, and is refused as
  // overlong.
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
    least = 0x10000;
  } else {
    ++at;
    return kReplacement;
  }
  // Cut off at the end of the text: only the lead byte is passed, and the bytes after it are
  // looked at afresh.
  if (at + length > text.size()) {
    ++at;
    return kReplacement;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++at;
    return kReplacement;
  }
  at += length;
  return value;
}

void appendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
    return;
  }
  // U+1F600 leaves 0xF600: the top ten bits, 0x3D, give D83D and the low ten, 0x200, give DE00.
  c -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

// Expects a valid code point, as its callers here pass. U+00E9 takes the two-byte branch and
// becomes C3 A9.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input: no sequence yields more units than it has bytes.
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) appendUtf16(out, nextCodePoint(utf8, at));
  return out;
}

std::string toUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t u = utf16[i];
    if (isHighSurrogate(u) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
      // The reverse of appendUtf16(): D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
      // extra step of i passes the low half, which would otherwise be taken for a lone one.
      appendUtf8(out, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (char32_t{utf16[i + 1]} - 0xDC00));
      ++i;
    } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, u);
    }
  }
  return out;
}

// Equals toUtf16(utf8).size() without building the string; a bad byte counts as one unit.
std::size_t utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < utf8.size();) units += nextCodePoint(utf8, at) >= 0x10000 ? 2 : 1;
  return units;
}

std::string utf16Prefix(std::string_view utf8, std::size_t units) {
  std::size_t used = 0;
  std::size_t at = 0;
  while (at < utf8.size()) {
    // A trial position: `at` follows only once the character is known to fit. With 2 units, "a"
    // followed by U+1F600 gives just "a", since 1 + 2 exceeds 2.
    std::size_t next = at;
    const std::size_t width = nextCodePoint(utf8, next) >= 0x10000 ? 2 : 1;
    if (used + width > units) break;
    used += width;
    at = next;
  }
  // Cut from the original bytes, so malformed ones stay as they were, not replaced.
  return std::string(utf8.substr(0, at));
}

// True for an empty text.
bool isAscii(std::string_view text) noexcept {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
  // Folds A to Z by hand, so the result does not depend on the locale. Folding keeps the length,
  // which is why differing sizes can be refused at once.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace ui
