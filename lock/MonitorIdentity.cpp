/*
 * Finds a monitor's index in the caller's list, from a saved choice or from a point, and keeps
 * nothing between calls.
 */
#include "lock/MonitorIdentity.h"

#include "ui/Unicode.h"

namespace lock {

// The system spells a device's name in either case at different times.
std::optional<std::size_t> findMonitor(const std::vector<MonitorEntry>& monitors, std::size_t number,
                                       std::string_view id) {
  if (id.empty()) {
    if (number == 0 || number > monitors.size()) return std::nullopt;
    return number - 1;
  }
  for (std::size_t i = 0; i < monitors.size(); ++i)
    if (ui::equalIgnoringAsciiCase(monitors[i].id, id)) return i;
  // An identity that is not listed never falls back to the number, which may now belong to another
  // screen.
  return std::nullopt;
}

std::optional<std::size_t> monitorHolding(const std::vector<ui::Rect>& monitors, ui::Point point) {
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const ui::Rect& r = monitors[i];
    if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return i;
  }
  return std::nullopt;
}

}  // namespace lock
