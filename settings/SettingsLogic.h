#pragma once
// Decisions of the settings window that need no window: the 16-bit
// positions of the coordinate arrows, the monitors' extent and
// the description of a chosen application window.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// A stored coordinate as the 16-bit position an up-down arrow holds.
int16_t toPosition(int32_t value);

struct MonitorSize {
  int32_t width = 0;
  int32_t height = 0;
};
// The summed width of all monitors and the greatest height among them.
MonitorSize monitorsExtent(const std::vector<MonitorSize>& monitors);

// "Title - [C:\Folder\] " from a window's title and its program's path: the
// title loses trailing blanks and control characters; the folder part is
// added only when the path has one.
std::string describeWindow(std::string_view title, std::string_view exePath);

}  // namespace settings
