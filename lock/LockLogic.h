#pragma once
// Decisions of the lock engine that need no window: tray tip texts and which
// mode the checked boxes select.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lock {

inline constexpr std::size_t kTipSize = 64;
inline constexpr char kNoSelectionTip[] = "No selection [ Unlock ]";

// "Monitor 1 [ Lock ]" and the like; nothing for a mode outside 0..3. The
// second box's mode names its monitor: "Monitor 3 [ Lock ]".
std::optional<std::string> tipText(int32_t mode, bool locked, std::size_t secondMonitor = 2);
// "Monitor 3" and the like.
std::string monitorName(std::size_t number);
// The tip while the chosen monitor is gone and the lock waits for it.
std::string monitorWaitingTip(std::size_t number);

// Fills a tray tip field: the text in UTF-16, at most 63 units, then zeros
// to the end of the field.
void writeTipField(char16_t (&field)[kTipSize], std::string_view text);
// The text a tip field holds.
std::string tipFieldText(const char16_t (&field)[kTipSize]);

// The mode of the checked boxes, tested in box order so the last checked one
// wins; nothing when no box is checked.
std::optional<int32_t> modeOfBoxes(bool rb0, bool rb1, bool rb2, bool rb3);

}  // namespace lock
