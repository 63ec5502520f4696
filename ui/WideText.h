#pragma once
// Where our UTF-8 text meets the system's wide-character calls: the one
// place that converts, in both directions.

#include <windows.h>

#include <string>
#include <string_view>

#include "ui/Unicode.h"

namespace ui {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the system's wide characters are UTF-16 units");

inline std::wstring wide(std::string_view utf8) {
  const std::u16string units = toUtf16(utf8);
  return std::wstring(units.begin(), units.end());
}

inline std::string narrow(std::wstring_view text) {
  return toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

// A zero-terminated buffer the system filled, up to its terminator.
inline std::string narrow(const wchar_t* text) { return text ? narrow(std::wstring_view(text)) : std::string(); }

}  // namespace ui
