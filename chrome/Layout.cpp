/*
 * Works out check states, caption and glyph rectangles and accelerator letters from numbers and
 * text alone, keeping no state between calls. captionBox and fittingWidth add the same glyph width
 * and scaled gap, so a client area of fittingWidth holds a right-hand caption unclipped. Only the
 * gaps are scaled here; the measured sizes are used as they come.
 */
#include "chrome/Layout.h"

#include <algorithm>
#include <cctype>

namespace chrome {

namespace {
// Designed: the gap after the glyph, and how far the caption's box reaches
// above and below the text.
constexpr int kCaptionGap = 4;
constexpr int kCaptionRise = 2;
constexpr int kCaptionReach = 3;
}  // namespace

CheckState toggled(CheckState state, bool allowGrayed) {
  switch (state) {
    case CheckState::unchecked:
      // With grayed allowed, clicks run unchecked, grayed, checked, unchecked.
      return allowGrayed ? CheckState::grayed : CheckState::checked;
    case CheckState::checked:
      return CheckState::unchecked;
    case CheckState::grayed:
      return CheckState::checked;
  }
  return state;
}

int glyphCount(int stripWidth, int stripHeight, int current) {
  // Testing the height first keeps the modulo from dividing by zero.
  if (stripHeight <= 0 || stripWidth <= 0 || stripWidth % stripHeight != 0) return current;
  return std::clamp(stripWidth / stripHeight, 1, 2);
}

ui::Rect captionBox(const CheckBoxMetrics& m, Justify justify) {
  ui::Rect box;
  box.left = justify == Justify::right ? m.glyphWidth + ui::scaled(kCaptionGap, m.dpi) : 1;
  box.right = box.left + m.textWidth - m.ampersandWidth;
  box.top = (m.clientHeight - m.textHeight) / 2 - ui::scaled(kCaptionRise, m.dpi);
  // The reach counts from the raised top: unscaled, the box ends 3 - 2 = 1 pixel below the text.
  box.bottom = box.top + m.textHeight + ui::scaled(kCaptionReach, m.dpi);
  box.left = std::clamp(box.left, 0, m.clientWidth);
  box.right = std::clamp(box.right, 0, m.clientWidth);
  box.top = std::clamp(box.top, 0, m.clientHeight);
  box.bottom = std::clamp(box.bottom, 0, m.clientHeight);
  return box;
}

ui::Rect glyphBox(const CheckBoxMetrics& m, Justify justify) {
  const int left = justify == Justify::right ? 0 : m.clientWidth - m.glyphWidth;
  const int top = (m.clientHeight - m.glyphHeight) / 2;
  return {left, top, left + m.glyphWidth, top + m.glyphHeight};
}

int fittingWidth(const CheckBoxMetrics& m) {
  return m.glyphWidth + ui::scaled(kCaptionGap, m.dpi) + m.textWidth - m.ampersandWidth;
}

char acceleratorOf(const char* caption) {
  for (const char* p = caption; p && *p; ++p) {
    if (*p != '&') continue;
    // A doubled "&" is a literal one, so both are skipped: "A&&B &Copy" gives 'c'.
    if (p[1] == '&') {
      ++p;
      continue;
    }
    return p[1] ? static_cast<char>(std::tolower(static_cast<unsigned char>(p[1]))) : 0;
  }
  return 0;
}

}  // namespace chrome
