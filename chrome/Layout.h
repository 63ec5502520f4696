#pragma once
// Arithmetic of the glyph check box, kept free of window handles so it can
// be checked on its own.

#include "ui/Geometry.h"
#include "ui/Scale.h"

namespace chrome {

enum class CheckState { unchecked, checked, grayed };
enum class Justify { left, right };  // where the caption lies relative to the glyph

// The state a click leads to.
CheckState toggled(CheckState state, bool allowGrayed);

// Images in a glyph strip: width / height when the width is a multiple of
// the height (clamped to 1 or 2); otherwise the current count stays.
int glyphCount(int stripWidth, int stripHeight, int current);

struct CheckBoxMetrics {
  int clientWidth = 0;
  int clientHeight = 0;
  int glyphWidth = 0;
  int glyphHeight = 0;
  int textWidth = 0;  // of the whole caption as typed
  int textHeight = 0;
  int ampersandWidth = 0;    // of one "&" when the caption marks an accelerator, else 0
  int dpi = ui::kDesignDpi;  // the gaps around the caption scale with it
};

// Where the caption goes, clipped to the client area.
ui::Rect captionBox(const CheckBoxMetrics& m, Justify justify);
// The glyph's top-left corner.
ui::Rect glyphBox(const CheckBoxMetrics& m, Justify justify);
// The width that shows the glyph and the whole caption right of it.
int fittingWidth(const CheckBoxMetrics& m);

// The accelerator letter of a caption ("&Monitor" gives 'm'), or 0.
char acceleratorOf(const char* caption);

}  // namespace chrome
