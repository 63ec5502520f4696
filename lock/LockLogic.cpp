#include "lock/LockLogic.h"

#include <algorithm>
#include <cstring>

namespace lock {

namespace {
constexpr const char* kModeNames[] = {"User defined", "Monitor 1", "Monitor 2", "Windows application"};
}

std::optional<std::string> tipText(int32_t mode, bool locked) {
  if (mode < 0 || mode > 3) return std::nullopt;
  return std::string(kModeNames[mode]) + (locked ? " [ Lock ]" : " [ Unlock ]");
}

void writeTipField(char (&field)[kTipSize], std::string_view text) {
  std::memset(field, 0, kTipSize);
  std::memcpy(field, text.data(), std::min(text.size(), kTipSize - 1));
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
