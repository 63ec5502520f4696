#include "lock/LockLogic.h"

#include <algorithm>
#include <iterator>

#include "lock/LockModes.h"
#include "ui/Unicode.h"

namespace lock {

namespace {
constexpr const char* kModeNames[] = {"User defined", "Monitor 1", "Monitor 2", "Windows application"};
}

std::optional<std::string> tipText(int32_t mode, bool locked, std::size_t secondMonitor) {
  if (mode < 0 || mode > 3) return std::nullopt;
  const std::string name = mode == kModeMonitor2 ? monitorName(secondMonitor) : kModeNames[mode];
  return name + (locked ? " [ Lock ]" : " [ Unlock ]");
}

std::string monitorName(std::size_t number) { return "Monitor " + std::to_string(number); }

std::string monitorWaitingTip(std::size_t number) { return monitorName(number) + " - waiting [ Lock ]"; }

// The field keeps its last unit for the terminator, and a character cut in
// half would show as garbage, so a long text ends at a whole character.
void writeTipField(char16_t (&field)[kTipSize], std::string_view text) {
  std::fill(std::begin(field), std::end(field), u'\0');
  const std::u16string units = ui::toUtf16(ui::utf16Prefix(text, kTipSize - 1));
  std::copy(units.begin(), units.end(), field);
}

std::string tipFieldText(const char16_t (&field)[kTipSize]) {
  return ui::toUtf8(std::u16string_view(field, std::char_traits<char16_t>::length(field)));
}

std::optional<int32_t> modeOfBoxes(bool rb0, bool rb1, bool rb2, bool rb3) {
  std::optional<int32_t> mode;
  if (rb0) mode = 0;
  if (rb1) mode = 1;
  if (rb2) mode = 2;
  if (rb3) mode = 3;
  return mode;
}

}  // namespace lock
