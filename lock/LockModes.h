#pragma once
// The lock's four modes, by the values the settings file stores and the
// tray tip and the mode boxes follow.

#include <cstdint>

namespace lock {

inline constexpr int32_t kModeArea = 0;  // the user rectangle
inline constexpr int32_t kModeMonitor1 = 1;
inline constexpr int32_t kModeMonitor2 = 2;
inline constexpr int32_t kModeWindow = 3;  // an application window, followed as it moves
inline constexpr int32_t kModeCount = 4;

}  // namespace lock
