#pragma once
// The texts of the information windows, free of any window handle: the
// display device listing of the monitor details window and the version text
// of the about box.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace info {

// The state flag the system sets on a device that is part of the desktop.
inline constexpr std::uint32_t kAttachedToDesktop = 0x1;

struct DisplayDevice {
  std::string name;
  std::string description;
  std::uint32_t stateFlags = 0;
};

struct DisplayMode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
};

// What the listing asks the system: the display device with an index (none
// when the system knows no such device), and a device's current mode (none
// when it cannot be read).
struct DisplaySystem {
  std::function<std::optional<DisplayDevice>(unsigned index)> device;
  std::function<std::optional<DisplayMode>(const std::string& deviceName)> currentMode;
};

// The lines of the monitor details window: one round per monitor and one
// more, each opened by a blank line.
std::vector<std::string> monitorListing(std::size_t monitorCount, const DisplaySystem& system);

// The line that closes every device's block.
const std::string& separatorLine();

// A fixed-size character field of a system record, up to its first zero; a
// field filled to the end without one is taken whole.
std::string fieldText(const char* field, std::size_t capacity);

// The four parts of a file version, from its most and least significant
// 32 bits, joined by full stops.
std::string versionText(std::uint32_t versionMs, std::uint32_t versionLs);

}  // namespace info
