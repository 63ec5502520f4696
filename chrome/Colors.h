#pragma once
// The colours every borderless window of the program shares, and those of
// its button styles.

#include <windows.h>

#include "ui/Colors.h"

namespace chrome {

inline constexpr COLORREF kCaptionBackground = RGB(0x47, 0x5E, 0x7E);
inline constexpr COLORREF kCaptionText = ui::kWhite;
inline constexpr COLORREF kBody = ui::kFace;
inline constexpr COLORREF kFrameLine = RGB(0xC0, 0xC0, 0xC0);
inline constexpr COLORREF kSeparator = RGB(0xE1, 0xE1, 0xE1);
inline constexpr COLORREF kContent = ui::kWhite;
inline constexpr COLORREF kText = ui::kBlack;

// The caption's close button.
inline constexpr COLORREF kCloseHot = RGB(0xFF, 0x00, 0x00);
inline constexpr COLORREF kClosePressed = RGB(0x9D, 0x00, 0x00);

// The accent buttons (OK, Set area, Select application).
inline constexpr COLORREF kAccent = RGB(0x42, 0x67, 0xB2);
inline constexpr COLORREF kAccentHot = RGB(0x36, 0x58, 0x99);
inline constexpr COLORREF kAccentDark = RGB(0x29, 0x48, 0x7D);
inline constexpr COLORREF kAccentPressed = RGB(0x00, 0x57, 0xAE);

// The flat buttons' hot and pressed faces and edges.
inline constexpr COLORREF kFlatHotFace = RGB(0xCF, 0xCF, 0xCF);
inline constexpr COLORREF kFlatHotDarkEdge = RGB(0x79, 0x79, 0x79);
inline constexpr COLORREF kFlatHotLightEdge = RGB(0xEE, 0xEE, 0xEE);
inline constexpr COLORREF kFlatHotBorder = RGB(0x75, 0x75, 0x75);
inline constexpr COLORREF kFlatPressedFace = RGB(0xD3, 0xD3, 0xD3);
inline constexpr COLORREF kFlatPressedDarkEdge = RGB(0xE9, 0xE9, 0xE9);
inline constexpr COLORREF kFlatPressedLightEdge = RGB(0x7C, 0x7C, 0x7C);
inline constexpr COLORREF kFlatPressedBorder = RGB(0x4E, 0x4E, 0x4E);
// The shortcuts dialog's flat buttons fade to grey instead of the accent.
inline constexpr COLORREF kFlatShortcutsHotEnd = RGB(0xA6, 0xA6, 0xA6);
inline constexpr COLORREF kFlatShortcutsPressedEnd = RGB(0xDA, 0xDA, 0xDA);

}  // namespace chrome
