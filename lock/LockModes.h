#pragma once
// The lock's four modes, by the values the settings file stores and the
// tray tip and the mode boxes follow.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace lock {

enum class Mode : int32_t {
  area = 0,  // the user rectangle
  monitor1 = 1,
  monitor2 = 2,
  window = 3,  // an application window, followed as it moves
};

inline constexpr int32_t kModeArea = static_cast<int32_t>(Mode::area);
inline constexpr int32_t kModeMonitor1 = static_cast<int32_t>(Mode::monitor1);
inline constexpr int32_t kModeMonitor2 = static_cast<int32_t>(Mode::monitor2);
inline constexpr int32_t kModeWindow = static_cast<int32_t>(Mode::window);
inline constexpr int32_t kModeCount = 4;

// Monitors are numbered from 1 in the system's own order; commands, the
// settings file and the list of programs name them up to this number.
inline constexpr std::size_t kMaxMonitorNumber = 9;
// Monitor 2 and the ones after it share the second monitor box.
inline constexpr std::size_t kFirstOtherMonitor = 2;

constexpr int32_t valueOf(Mode mode) noexcept { return static_cast<int32_t>(mode); }

// Whether a mode names a monitor: monitor 1, or the second box's monitor.
constexpr bool isMonitorMode(std::optional<Mode> mode) noexcept {
  return mode == Mode::monitor1 || mode == Mode::monitor2;
}

// The mode of a stored or typed value; nothing outside 0..3.
constexpr std::optional<Mode> modeOf(int32_t value) noexcept {
  if (value < 0 || value >= kModeCount) return std::nullopt;
  return static_cast<Mode>(value);
}

}  // namespace lock
