#include "settings/SettingsLogic.h"

#include <algorithm>

#include "lock/LockModes.h"

namespace settings {

std::optional<int32_t> modeForStart(int32_t start, std::size_t monitorCount, bool programRemembered) {
  switch (start) {
    case lock::kModeWindow:
      return programRemembered ? std::optional<int32_t>(lock::kModeWindow) : std::nullopt;
    case lock::kModeArea:
    case lock::kModeMonitor1:
      return start;
    case lock::kModeMonitor2:
      return monitorCount > 1 ? lock::kModeMonitor2 : lock::kModeMonitor1;
    default:
      return std::nullopt;
  }
}

int32_t startValueFor(bool rb1, bool rb2, bool rememberedWindow) {
  if (rememberedWindow) return lock::kModeWindow;
  if (rb2) return 2;
  return rb1 ? 1 : 0;
}

// The arrows hold 16-bit positions: a stored value keeps its low 16 bits,
// as a signed number.
int16_t toPosition(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)); }

MonitorSize monitorsExtent(const std::vector<MonitorSize>& monitors) {
  MonitorSize extent;
  for (const MonitorSize& m : monitors) {
    extent.width += m.width;
    extent.height = std::max(extent.height, m.height);
  }
  return extent;
}

std::string describeWindow(std::string_view title, std::string_view exePath) {
  std::string text(title);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.pop_back();
  const std::size_t folderEnd = exePath.find_last_of("\\:");
  if (folderEnd != std::string_view::npos) {
    text += " - [";
    text += exePath.substr(0, folderEnd + 1);
    text += "] ";
  }
  return text;
}

}  // namespace settings
