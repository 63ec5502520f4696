#pragma once
// Decisions of the settings window that need no window: the 16-bit
// positions of the coordinate arrows, the monitors' extent, the second
// monitor box's drop-down and the description of a chosen application
// window.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Geometry.h"

namespace settings {

// With this many monitors or more, the second monitor box offers its
// monitor in a drop-down; with fewer, the box names monitor 2 alone.
inline constexpr std::size_t kMonitorsForChoice = 3;

// One item of the second monitor box's drop-down.
struct MonitorChoice {
  std::size_t number = 0;  // as the system numbers its monitors, from 2
  std::string text;        // "Monitor 3 (1024 x 768)"
  bool operator==(const MonitorChoice&) const = default;
};

// The drop-down's items: monitors 2 to 9 with their resolutions, then the
// chosen monitor when the system has no such monitor now, so the choice the
// lock waits for still shows. Nothing with fewer than three monitors.
std::vector<MonitorChoice> secondMonitorChoices(const std::vector<ui::Rect>& monitors, std::size_t chosen);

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
