/*
 * Translates between a LockChoice and the keys of [Xy] and [Config], in both directions. Reading
 * sets the remembered program before it derives the mode, because window mode depends on that
 * program and monitor 2 on the monitors and the stored screen identity. Writing is split, so the
 * mode with its rectangle and monitor can be stored without touching the option switches.
 */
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

std::optional<lock::Mode> modeForStart(int32_t start, std::size_t monitorCount, bool programRemembered,
                                       bool screenNamed) {
  const std::optional<lock::Mode> mode = lock::modeOf(start);
  if (mode == lock::Mode::window && !programRemembered) return std::nullopt;
  if (mode == lock::Mode::monitor2 && monitorCount < lock::kFirstOtherMonitor && !screenNamed)
    return lock::Mode::monitor1;
  return mode;
}

namespace {

// Monitor 2 for a file without the key or with a number no monitor has.
std::size_t storedSecondMonitor(const ui::IniDocument& file) {
  const int32_t number = file.readInteger(kConfig, kMonitor, lock::kFirstOtherMonitor);
  // Checked while still signed: -1 cast to std::size_t would become a huge monitor number.
  if (number < static_cast<int32_t>(lock::kFirstOtherMonitor) || number > static_cast<int32_t>(lock::kMaxMonitorNumber))
    return lock::kFirstOtherMonitor;
  return static_cast<std::size_t>(number);
}

}  // namespace

// The edges pass through the 16-bit positions the settings window's arrows
// hold, as they always have: a stored value keeps its low 16 bits.
void readChoice(const ui::IniDocument& file, ScreenSize primary, lock::LockChoice& choice) {
  // A stored 70000 becomes 70000 - 65536 = 4464. With no edges stored and a 1920 by 1080 primary
  // screen, x runs from 0 to 1920 and y from 0 to 1080.
  const UserRect edges{toPosition(file.readInteger(kXy, kX1, 0)), toPosition(file.readInteger(kXy, kX2, primary.width)),
                       toPosition(file.readInteger(kXy, kY1, 0)), toPosition(file.readInteger(kXy, kY2, primary.height))};
  choice.setUserRect(edges);
  choice.setFieldArea(edges);
  // Only an exact 1 is on; a stored 2 reads as off, like a missing key.
  choice.setOnlyInFront(file.readInteger(kConfig, kFront, 0) == 1);
  choice.setLockToMonitor(file.readInteger(kConfig, kTargetMonitor, 0) == 1);
  choice.setClientAreaOnly(file.readInteger(kConfig, kClientArea, 0) == 1);
  choice.setRememberedProgram(file.readString(kConfig, kProgram, ""));
  const int32_t start = file.readInteger(kConfig, kStart, kStartDefault);
  std::string monitorId = file.readString(kConfig, kMonitorId, "");
  // Takes the number as stored, before modeForStart can change or refuse it: 3 without a program
  // still arrives here as 3.
  choice.setTipMode(start);
  // Tests the program set above, so setRememberedProgram must stay ahead of this call.
  const std::optional<lock::Mode> mode =
      modeForStart(start, choice.monitors().size(), !choice.rememberedProgram().empty(), !monitorId.empty());
  choice.setMode(mode);
  if (lock::isMonitorMode(mode)) choice.restoreMonitor(storedSecondMonitor(file), std::move(monitorId));
}

void writeModeAndArea(ui::IniDocument& file, const lock::LockChoice& choice) {
  const UserRect& rect = choice.userRect();
  file.writeInteger(kXy, kX1, rect.x1);
  file.writeInteger(kXy, kX2, rect.x2);
  file.writeInteger(kXy, kY1, rect.y1);
  file.writeInteger(kXy, kY2, rect.y2);
  file.writeInteger(kConfig, kStart, startValueFor(choice.mode(), !choice.rememberedProgram().empty()));
  writeMonitor(file, choice);
}

// A file whose choice is no monitor, or monitor 2 on a system that names
// no screens, is saved as before there could be more monitors.
void writeMonitor(ui::IniDocument& file, const lock::LockChoice& choice) {
  const bool monitorChosen = lock::isMonitorMode(choice.mode());
  // Number 2 needs no key, because storedSecondMonitor gives 2 when it is missing; 3 is written.
  if (monitorChosen && choice.monitorNumber() > lock::kFirstOtherMonitor)
    file.writeInteger(kConfig, kMonitor, static_cast<int32_t>(choice.monitorNumber()));
  else
    file.deleteKey(kConfig, kMonitor);
  // An identity left behind would count as a named screen at the next read and keep a stored
  // monitor 2 from falling back to monitor 1.
  if (monitorChosen && !choice.monitorId().empty())
    file.writeString(kConfig, kMonitorId, choice.monitorId());
  else
    file.deleteKey(kConfig, kMonitorId);
}

void writeOptions(ui::IniDocument& file, const lock::LockChoice& choice) {
  writeSwitch(file, kFront, choice.onlyInFront());
  if (choice.rememberedProgram().empty())
    file.deleteKey(kConfig, kProgram);
  else
    file.writeString(kConfig, kProgram, choice.rememberedProgram());
  writeSwitch(file, kTargetMonitor, choice.lockToMonitor());
  writeSwitch(file, kClientArea, choice.clientAreaOnly());
}

void writeSwitch(ui::IniDocument& file, const char* key, bool on) {
  if (on || file.valueExists(kConfig, key)) file.writeInteger(kConfig, key, on ? 1 : 0);
}

}  // namespace settings
