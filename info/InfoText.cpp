#include "info/InfoText.h"

#include <cstdio>
#include <cstring>

namespace info {

namespace {

std::string formatted(const char* format, int a) {
  char text[64]{};
  std::snprintf(text, sizeof(text), format, a);
  return text;
}

std::string formatted(const char* format, int a, int b) {
  char text[64]{};
  std::snprintf(text, sizeof(text), format, a, b);
  return text;
}

}  // namespace

const std::string& separatorLine() {
  static const std::string line = [] {
    std::string dots = ".";
    for (int i = 1; i < 71; ++i) dots += " .";
    return dots;
  }();
  return line;
}

std::string fieldText(const char* field, std::size_t capacity) {
  const void* zero = std::memchr(field, '\0', capacity);
  const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - field) : capacity;
  return std::string(field, length);
}

// The system is asked for one device more than there are monitors, so an
// adapter output that is not part of the desktop shows up too; an index the
// system does not know leaves only its blank line. Some systems answer for a
// device off the desktop with an empty mode rather than a failure: a mode
// without pixels is no current mode, and "Resolution 0 x 0" would be wrong.
std::vector<std::string> monitorListing(std::size_t monitorCount, const DisplaySystem& system) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i <= monitorCount; ++i) {
    lines.emplace_back(" ");
    const std::optional<DisplayDevice> device = system.device(static_cast<unsigned>(i));
    if (!device) continue;
    lines.push_back(formatted("Monitor %d", static_cast<int>(i + 1)));
    if (!(device->stateFlags & kAttachedToDesktop)) lines.emplace_back("Monitor isn't active");
    lines.push_back(device->name);
    lines.push_back(device->description);
    const std::optional<DisplayMode> mode = system.currentMode(device->name);
    if (mode && mode->width > 0 && mode->height > 0) {
      lines.push_back(formatted("Resolution %d x %d", mode->width, mode->height));
      lines.push_back(formatted("Bits per pixels %d", mode->bitsPerPixel));
    }
    lines.push_back(separatorLine());
  }
  return lines;
}

std::string versionText(std::uint32_t versionMs, std::uint32_t versionLs) {
  return std::to_string(versionMs >> 16) + "." + std::to_string(versionMs & 0xFFFF) + "." +
         std::to_string(versionLs >> 16) + "." + std::to_string(versionLs & 0xFFFF);
}

}  // namespace info
