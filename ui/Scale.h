#pragma once
// Lengths designed at 96 DPI, for a monitor of another DPI.

namespace ui {

// MulDiv(designed, dpi, 96): rounded once, half away from zero, so a length
// comes out the same wherever it is scaled.
constexpr int scaled(int designed, int dpi) {
  const long long product = static_cast<long long>(designed) * dpi;
  return static_cast<int>((product + (product < 0 ? -48 : 48)) / 96);
}

}  // namespace ui
