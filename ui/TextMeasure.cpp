/*
 * Measures a line in a device context; the window overload selects the font into the window's own
 * context first.
 */
#include "ui/TextMeasure.h"

#include "ui/Handles.h"
#include "ui/WideText.h"

namespace ui {

SIZE lineExtent(HDC dc, std::string_view text) {
  SIZE size{0, 0};
  if (!text.empty()) {
    const std::wstring units = wide(text);
    GetTextExtentPoint32W(dc, units.c_str(), static_cast<int>(units.size()), &size);
    return size;
  }
  // No characters to measure: the height comes from the font, the width stays 0.
  TEXTMETRICW metrics{};
  if (GetTextMetricsW(dc, &metrics)) size.cy = metrics.tmHeight;
  return size;
}

SIZE lineExtent(HWND window, HFONT font, std::string_view text) {
  WindowDC dc(window);
  SelectedObject selectFont(dc.get(), font);
  return lineExtent(dc.get(), text);
}

}  // namespace ui
