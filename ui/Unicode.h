#pragma once
// Text inside the program is UTF-8 in std::string; the system speaks UTF-16.
// These are the conversions between the two, free of any window handle, and
// the counts of characters that the program's limits are stated in.

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// UTF-8 to UTF-16. A byte that starts no valid sequence becomes U+FFFD.
std::u16string toUtf16(std::string_view utf8);
// UTF-16 to UTF-8. A lone surrogate (a window title may hold one) becomes
// U+FFFD.
std::string toUtf8(std::u16string_view utf16);

// The number of UTF-16 units the text takes: what the system's character
// limits count.
std::size_t utf16Length(std::string_view utf8);

// The longest start of the text that fits `units` UTF-16 units, never ending
// inside a character.
std::string utf16Prefix(std::string_view utf8, std::size_t units);

// Whether every byte is ASCII.
bool isAscii(std::string_view text) noexcept;

// Equal but for the case of ASCII letters, as Windows compares key names and
// paths; any other character must match exactly.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept;

}  // namespace ui
