#pragma once
// Our windows are designed at 96 DPI. On a display of another scale every
// designed length becomes designed × DPI / 96, rounded once, half away from
// zero (as the system's MulDiv rounds), so no window multiplies by hand and
// at 96 DPI every length is exactly the designed one.

namespace ui {

inline constexpr int kDesignDpi = 96;

constexpr int scaled(int designed, int dpi) noexcept {
  const long long product = static_cast<long long>(designed) * dpi;
  const long long half = kDesignDpi / 2;
  return static_cast<int>(product >= 0 ? (product + half) / kDesignDpi : -((-product + half) / kDesignDpi));
}

}  // namespace ui
