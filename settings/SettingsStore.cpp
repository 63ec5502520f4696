/*
 * Keeps the settings in the file at one path, which each call opens afresh, so no document is held
 * between calls. A save changes only the keys it is about and ends with updateFile. The "known"
 * flags record which parts have been read or saved, and the saves at start and exit use them to
 * decide what they may write. The readers that report hand an exception to the application and
 * return false; the saves let it reach their caller.
 */
#include "settings/SettingsStore.h"

#include <utility>

#include "core/SettingsFile.h"
#include "lock/ProgramFinder.h"
#include "settings/StoredChoice.h"
#include "settings/StoredPrograms.h"
#include "ui/Application.h"
#include "ui/IniFile.h"
#include "ui/Screen.h"

namespace settings {

using namespace settingsfile;

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {}

std::optional<bool> SettingsStore::readLockAtStart() {
  try {
    const ui::IniFile ini(path_);
    lockAtStartKnown_ = true;
    // Only 1 counts as on; a missing key reads as 0 and gives false, whereas a failed read gives
    // no value.
    return ini.readInteger(kConfig, kLockAtStart, 0) == 1;
  } catch (...) {
    return std::nullopt;
  }
}

void SettingsStore::readChoice(lock::LockChoice& choice) {
  const ui::IniFile ini(path_);
  settings::readChoice(ini.document(), {ui::primaryScreenWidth(), ui::primaryScreenHeight()}, choice);
  // Reached only when nothing above threw, so a failed read marks nothing as known.
  modeKnown_ = optionsKnown_ = true;
}

bool SettingsStore::readChoiceOrReport(lock::LockChoice& choice) {
  try {
    readChoice(choice);
    return true;
  } catch (...) {
    ui::application().handleException();
    return false;
  }
}

// Writes nothing until a mode has been read or saved, so a choice that never came from the file
// does not replace what is there.
void SettingsStore::saveChoiceAtStart(const lock::LockChoice& choice) {
  if (modeKnown_) saveChoice(choice);
}

void SettingsStore::saveChoice(const lock::LockChoice& choice) {
  ui::IniFile ini(path_);
  writeModeAndArea(ini.edit(), choice);
  writeOptions(ini.edit(), choice);
  ini.updateFile();
  modeKnown_ = optionsKnown_ = true;
}

// Leaves the options in the file alone, and so does not mark them as known.
void SettingsStore::saveModeAndArea(const lock::LockChoice& choice) {
  ui::IniFile ini(path_);
  writeModeAndArea(ini.edit(), choice);
  ini.updateFile();
  modeKnown_ = true;
}

// Without a mode known, the exit writes nothing, as a start whose file
// could not be read never did.
void SettingsStore::saveAtExit(const lock::LockChoice& choice, bool loadAtStartUp, bool lockAtStartUp) {
  if (!modeKnown_) return;
  ui::IniFile ini(path_);
  ui::IniDocument& file = ini.edit();
  writeModeAndArea(file, choice);
  file.writeInteger(kConfig, kLoad, loadAtStartUp ? 1 : 0);
  // Without a successful open in readLockAtStart the key stays as the file has it.
  if (lockAtStartKnown_) writeSwitch(file, kLockAtStart, lockAtStartUp);
  ini.updateFile();
}

bool SettingsStore::readProgramsOrReport(lock::ProgramList& list) {
  // Filled apart from the list, so an exception while reading leaves the caller's list as it was.
  std::vector<lock::ProgramRow> rows;
  bool listOnly = false;
  try {
    const ui::IniFile ini(path_);
    rows = readProgramRows(ini.document(), {ui::primaryScreenWidth(), ui::primaryScreenHeight()}, lock::sameProgram);
    listOnly = readListOnly(ini.document());
  } catch (...) {
    ui::application().handleException();
    return false;
  }
  list.setRows(std::move(rows));
  list.setListOnly(listOnly);
  programsKnown_ = true;
  // The list already holds the new rows here, so false after this point means problems were shown,
  // not that the list is unchanged.
  const std::string problems = rowProblemsText(list.rows());
  if (problems.empty()) return true;
  ui::application().showError("Some programs listed in " + path_ +
                              " were not understood. They hold no lock and stay in the file as they are until you "
                              "remove them in the Programs window or mend them in the file:\n\n" +
                              problems);
  return false;
}

void SettingsStore::savePrograms(const lock::ProgramList& list) {
  ui::IniFile ini(path_);
  writeProgramRows(ini.edit(), list.rows());
  writeListOnly(ini.edit(), list.listOnly());
  ini.updateFile();
  programsKnown_ = true;
}

// Writes the switch without the rows, for a change that leaves the list itself alone.
void SettingsStore::saveListOnly(bool on) {
  ui::IniFile ini(path_);
  writeListOnly(ini.edit(), on);
  ini.updateFile();
}

StoredShortcuts SettingsStore::readShortcuts() const {
  const ui::IniFile ini(path_);
  StoredShortcuts stored;
  for (std::size_t i = 0; i < stored.keys.size(); ++i)
    stored.keys[i] = ini.readString(kOptions, kHotKeys[i], kHotKeyDefaults[i]);
  stored.freeKey = ini.readString(kOptions, kFreeKey, "");
  return stored;
}

void SettingsStore::saveShortcuts(const std::array<std::optional<std::string>, shortcut::kActionCount>& keys,
                                  const std::optional<std::string>& freeKey) {
  ui::IniFile ini(path_);
  // An entry without a value keeps its key in the file as it is; an empty string is a value and is
  // written.
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i]) ini.writeString(kOptions, kHotKeys[i], *keys[i]);
  if (freeKey) ini.writeString(kOptions, kFreeKey, *freeKey);
  ini.updateFile();
}

SettingsStore& mainSettings() {
  // Built at the first call and shared from then on, so a mode saved by a shortcut also lets
  // saveAtExit write.
  static SettingsStore store(mainPath());
  return store;
}

}  // namespace settings
