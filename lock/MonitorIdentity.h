#pragma once
// A chosen monitor stays the same screen: the choice keeps the screen's own
// identity (its device interface name, which names the monitor rather than
// the graphics card's output), and the lock finds that screen again in the
// system's list after the arrangement changed. Free of system calls.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Geometry.h"

namespace lock {

struct MonitorEntry {
  std::string id;  // empty where the system names none
  ui::Rect bounds;
};

// Where the monitor chosen as `number` (from 1, in the system's order) with
// identity `id` is now: the screen with that identity, wherever the list
// puts it; without an identity, the one at that number. Nothing when the
// screen is gone (or the number is past the list).
std::optional<std::size_t> findMonitor(const std::vector<MonitorEntry>& monitors, std::size_t number,
                                       std::string_view id);

// The monitor (its place in `monitors`) that holds `point`; nothing when
// the point lies between monitors.
std::optional<std::size_t> monitorHolding(const std::vector<ui::Rect>& monitors, ui::Point point);

}  // namespace lock
