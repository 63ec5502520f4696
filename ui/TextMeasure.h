#pragma once
// The one measure of a line of text, as our controls draw it: on one line,
// ampersands shown as they are. An empty text is still one line high.

#include <windows.h>

#include <string_view>

namespace ui {

// In the font selected into `dc`.
SIZE lineExtent(HDC dc, std::string_view text);
// In `font`, on `window`'s screen.
SIZE lineExtent(HWND window, HFONT font, std::string_view text);

}  // namespace ui
