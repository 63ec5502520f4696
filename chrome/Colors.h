#pragma once
// The colours every borderless window of the program shares.

#include <windows.h>

namespace chrome {

inline constexpr COLORREF kCaptionBackground = RGB(0x47, 0x5E, 0x7E);
inline constexpr COLORREF kCaptionText = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF kBody = RGB(0xF3, 0xF3, 0xF3);
inline constexpr COLORREF kFrameLine = RGB(0xC0, 0xC0, 0xC0);
inline constexpr COLORREF kSeparator = RGB(0xE1, 0xE1, 0xE1);
inline constexpr COLORREF kContent = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF kText = RGB(0x00, 0x00, 0x00);

}  // namespace chrome
