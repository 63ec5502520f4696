#pragma once
// The colours the windowing layer paints with when a window sets none.

#include <windows.h>

namespace ui {

inline constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF kBlack = RGB(0x00, 0x00, 0x00);
// The face of forms and controls.
inline constexpr COLORREF kFace = RGB(0xF3, 0xF3, 0xF3);

}  // namespace ui
