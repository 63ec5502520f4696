#pragma once
// The one way the program makes a font: a face, a height in pixels, a weight
// and a character set.

#include <windows.h>

#include "ui/Handles.h"
#include "ui/Scale.h"
#include "ui/WideText.h"

namespace ui {

// The face of every control's text and of the overlay's instruction.
inline constexpr char kSansSerif[] = "MS Sans Serif";

struct FontSpec {
  const char* face = kSansSerif;
  int pixelHeight = 11;  // 8 points at 96 dpi
  bool bold = false;
  BYTE charset = DEFAULT_CHARSET;
};

// The font of `spec` with its designed height scaled to `dpi`.
inline UniqueFont makeFont(const FontSpec& spec, int dpi = kDesignDpi) {
  return UniqueFont(CreateFontW(-scaled(spec.pixelHeight, dpi), 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                FALSE, spec.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, wide(spec.face).c_str()));
}

}  // namespace ui
