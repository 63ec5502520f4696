#pragma once
// The screen object: the system's monitor list in its own order, and the
// primary screen's size.

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

struct Monitor {
  RECT bounds{};  // the full rectangle, not the work area
  RECT workArea{};
  bool primary = false;
  std::string deviceName;  // the graphics card's output, "\\.\DISPLAY1"
  // The screen's own identity (its device interface name), which stays
  // with the screen when the outputs are renumbered; empty when the system
  // gives none.
  std::string id;
  int left() const noexcept { return bounds.left; }
  int top() const noexcept { return bounds.top; }
  int width() const noexcept { return bounds.right - bounds.left; }
  int height() const noexcept { return bounds.bottom - bounds.top; }
};

std::vector<Monitor> monitors();
// Whether the system's monitors are still at `known` (full rectangles, in
// its order), asked without building a list: the lock asks at every tick.
bool monitorsAt(const std::vector<RECT>& known);
int primaryScreenWidth();
int primaryScreenHeight();

}  // namespace ui
