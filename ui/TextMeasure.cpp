#include "ui/TextMeasure.h"

#include "ui/Handles.h"

namespace ui {

SIZE lineExtent(HDC dc, std::string_view text) {
  SIZE size{0, 0};
  if (!text.empty()) {
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    return size;
  }
  TEXTMETRICA metrics{};
  if (GetTextMetricsA(dc, &metrics)) size.cy = metrics.tmHeight;
  return size;
}

SIZE lineExtent(HWND window, HFONT font, std::string_view text) {
  WindowDC dc(window);
  SelectedObject selectFont(dc.get(), font);
  return lineExtent(dc.get(), text);
}

}  // namespace ui
