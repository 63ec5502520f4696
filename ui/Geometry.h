#pragma once
// Window placement arithmetic, free of any window handle.

namespace ui {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// A rectangle of pixels by its edges; right and bottom lie just outside it,
// as in the system's own rectangles. The one rectangle of our own code: the
// system's RECT is met only at the calls that take or give one.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const noexcept { return right - left; }
  int height() const noexcept { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

// Where a window of the given size goes to be centred on the primary screen:
// half the spare room on each axis, never above or left of the origin.
Point centredOrigin(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

}  // namespace ui
