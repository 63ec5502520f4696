#pragma once
// Decisions of the lock engine that need no window: tray tip texts, which
// mode the checked boxes select, which rectangle a monitor mode clips to.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lock {

inline constexpr std::size_t kTipSize = 64;
inline constexpr char kNoSelectionTip[] = "No selection [ Unlock ]";

// "Monitor 1 [ Lock ]" and the like; nothing for a mode outside 0..3.
std::optional<std::string> tipText(int32_t mode, bool locked);

// Fills a tray tip field: the text, then zero bytes to the end of the field.
void writeTipField(char (&field)[kTipSize], std::string_view text);

// The mode of the checked boxes, tested in box order so the last checked one
// wins; nothing when no box is checked.
std::optional<int32_t> modeOfBoxes(bool rb0, bool rb1, bool rb2, bool rb3);

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const Rect&) const = default;
};

// The full rectangle of monitor `index` (0 for monitor 1) of the system's
// list, wherever it stands; nothing when the system has no such monitor.
std::optional<Rect> monitorRect(const std::vector<Rect>& monitors, std::size_t index);

}  // namespace lock
