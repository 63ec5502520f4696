#include "settings/StoredChoice.h"

#include "core/SettingsFile.h"
#include "settings/SettingsLogic.h"

namespace settings {

using namespace settingsfile;

int32_t startValueFor(std::optional<lock::Mode> mode, bool programRemembered) {
  if (mode == lock::Mode::window && programRemembered) return lock::kModeWindow;
  if (mode == lock::Mode::monitor2) return lock::kModeMonitor2;
  if (mode == lock::Mode::monitor1) return lock::kModeMonitor1;
  return lock::kModeArea;
}

std::optional<lock::Mode> modeForStart(int32_t start, std::size_t monitorCount, bool programRemembered) {
  const std::optional<lock::Mode> mode = lock::modeOf(start);
  if (mode == lock::Mode::window && !programRemembered) return std::nullopt;
  if (mode == lock::Mode::monitor2 && monitorCount < 2) return lock::Mode::monitor1;
  return mode;
}

// The edges pass through the 16-bit positions the settings window's arrows
// hold, as they always have: a stored value keeps its low 16 bits.
void readChoice(const ui::IniDocument& file, ScreenSize primary, lock::LockChoice& choice) {
  const UserRect edges{toPosition(file.readInteger(kXy, kX1, 0)), toPosition(file.readInteger(kXy, kX2, primary.width)),
                       toPosition(file.readInteger(kXy, kY1, 0)), toPosition(file.readInteger(kXy, kY2, primary.height))};
  choice.setUserRect(edges);
  choice.setFieldArea(edges);
  choice.setOnlyInFront(file.readInteger(kConfig, kFront, 0) == 1);
  choice.setLockToMonitor(file.readInteger(kConfig, kTargetMonitor, 0) == 1);
  choice.setRememberedProgram(file.readString(kConfig, kProgram, ""));
  const int32_t start = file.readInteger(kConfig, kStart, kStartDefault);
  choice.setTipMode(start);
  choice.setMode(modeForStart(start, choice.monitors().size(), !choice.rememberedProgram().empty()));
}

void writeModeAndArea(ui::IniDocument& file, const lock::LockChoice& choice) {
  const UserRect& rect = choice.userRect();
  file.writeInteger(kXy, kX1, rect.x1);
  file.writeInteger(kXy, kX2, rect.x2);
  file.writeInteger(kXy, kY1, rect.y1);
  file.writeInteger(kXy, kY2, rect.y2);
  file.writeInteger(kConfig, kStart, startValueFor(choice.mode(), !choice.rememberedProgram().empty()));
}

void writeOptions(ui::IniDocument& file, const lock::LockChoice& choice) {
  writeSwitch(file, kFront, choice.onlyInFront());
  if (choice.rememberedProgram().empty())
    file.deleteKey(kConfig, kProgram);
  else
    file.writeString(kConfig, kProgram, choice.rememberedProgram());
  writeSwitch(file, kTargetMonitor, choice.lockToMonitor());
}

void writeSwitch(ui::IniDocument& file, const char* key, bool on) {
  if (on || file.valueExists(kConfig, key)) file.writeInteger(kConfig, key, on ? 1 : 0);
}

}  // namespace settings
