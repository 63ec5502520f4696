#include "app/InstanceName.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

constexpr std::string_view kLongPathPrefix = "\\\\?\\";
constexpr std::string_view kLongUncPrefix = "\\\\?\\UNC\\";
constexpr std::string_view kUncStart = "\\\\";

// Marks a shortened name; the file system allows it in no path.
constexpr char kShortenedMark = '|';
constexpr std::size_t kHashDigits = 16;

// FNV-1a: small, stable across builds and platforms, and spread well enough
// that two long paths sharing their first two hundred characters still get
// different names.
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::uint64_t hashOf(std::string_view text) {
  std::uint64_t hash = kFnvOffset;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kFnvPrime;
  }
  return hash;
}

std::string hexOf(std::uint64_t value) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text(kHashDigits, '0');
  for (std::size_t i = kHashDigits; i-- > 0; value >>= 4) text[i] = kDigits[value & 0xF];
  return text;
}

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
bool startsFourByteCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xF8) == 0xF0; }

// How many UTF-16 units the system needs for `utf8`: one per character, two
// for one beyond the basic plane.
std::size_t utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (const char c : utf8) {
    if (continuesCharacter(c)) continue;
    units += startsFourByteCharacter(c) ? 2 : 1;
  }
  return units;
}

// The longest beginning of `utf8` that fits `units` and ends between two
// characters.
std::string_view beginningWithin(std::string_view utf8, std::size_t units) {
  std::size_t used = 0;
  std::size_t end = 0;
  while (end < utf8.size()) {
    const std::size_t width = startsFourByteCharacter(utf8[end]) ? 2 : 1;
    if (used + width > units) break;
    used += width;
    ++end;
    while (end < utf8.size() && continuesCharacter(utf8[end])) ++end;
  }
  return utf8.substr(0, end);
}

}  // namespace

std::string withoutLongPathPrefix(std::string_view finalPath) {
  if (finalPath.starts_with(kLongUncPrefix))
    return std::string(kUncStart) + std::string(finalPath.substr(kLongUncPrefix.size()));
  if (finalPath.starts_with(kLongPathPrefix)) return std::string(finalPath.substr(kLongPathPrefix.size()));
  return std::string(finalPath);
}

// Backslashes must go because the system reads them in an object name as a
// namespace separator ("Local\", "Global\").
std::string mappingNameFor(std::string_view exePath) {
  std::string name;
  name.reserve(exePath.size());
  std::ranges::copy_if(exePath, std::back_inserter(name), [](char c) { return c != '\\' && c != ' '; });
  if (utf16Length(name) <= kMaxMappingName) return name;
  constexpr std::size_t kKept = kMaxMappingName - 1 - kHashDigits;
  return std::string(beginningWithin(name, kKept)) + kShortenedMark + hexOf(hashOf(exePath));
}
