/*
 * Works out what the settings window shows from plain sizes, numbers and strings. The functions
 * share no state and call nothing of one another, so each result depends on the arguments alone.
 */
#include "settings/SettingsLogic.h"

#include <algorithm>

#include "lock/LockLogic.h"
#include "lock/LockModes.h"

namespace settings {

// The arrows hold 16-bit positions: a stored value keeps its low 16 bits,
// as a signed number.
int16_t toPosition(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)); }

MonitorSize monitorsExtent(const std::vector<MonitorSize>& monitors) {
  MonitorSize extent;
  for (const MonitorSize& m : monitors) {
    // Widths add up while heights compete: 1920 x 1080 and 1280 x 1024 give 3200 x 1080. An empty
    // list gives 0 x 0.
    extent.width += m.width;
    extent.height = std::max(extent.height, m.height);
  }
  return extent;
}

std::vector<MonitorChoice> secondMonitorChoices(const std::vector<ui::Rect>& monitors, std::size_t chosen) {
  std::vector<MonitorChoice> choices;
  if (monitors.size() < kMonitorsForChoice) return choices;
  const std::size_t listed = std::min(monitors.size(), lock::kMaxMonitorNumber);
  for (std::size_t number = lock::kFirstOtherMonitor; number <= listed; ++number) {
    // Numbers count from 1 and indexes from 0, so monitor 3 is monitors[2].
    const ui::Rect& r = monitors[number - 1];
    choices.push_back({number, lock::monitorName(number) + " (" + std::to_string(r.width()) + " x " +
                                   std::to_string(r.height()) + ")"});
  }
  // With three monitors and 5 chosen, listed is 3 and monitor 5 comes last, without a size.
  if (chosen > listed && chosen <= lock::kMaxMonitorNumber)
    choices.push_back({chosen, lock::monitorName(chosen) + " (not connected)"});
  return choices;
}

std::string describeWindow(std::string_view title, std::string_view exePath) {
  std::string text(title);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.pop_back();
  // A colon also ends a folder, so "C:app.exe" yields "C:".
  const std::size_t folderEnd = exePath.find_last_of("\\:");
  if (folderEnd != std::string_view::npos) {
    text += " - [";
    text += exePath.substr(0, folderEnd + 1);
    text += "] ";
  }
  return text;
}

}  // namespace settings
