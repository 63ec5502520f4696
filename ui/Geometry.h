#pragma once
// Window placement arithmetic, free of any window handle.

namespace ui {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// Where a window of the given size goes to be centred on the primary screen:
// half the spare room on each axis, never above or left of the origin.
Point centredOrigin(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

}  // namespace ui
