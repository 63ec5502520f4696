#pragma once
// The main settings file, "Zentaro.cfg": the one reader and writer of its
// lock choice ([Xy], [Config]) and, through the same file, of the
// shortcuts ([Options]). Every access loads the file as it is on disk now
// and saves it in one step.
//
// A part that could not be read at start-up (a sync tool or a virus scanner
// holding the file) is never written back from the defaults that stand in
// for it: only a part the user or a command has chosen since is.

#include <array>
#include <optional>
#include <string>

#include "hotkeys/ShortCut.h"
#include "lock/LockChoice.h"
#include "lock/ProgramList.h"

namespace settings {

// The shortcuts' texts as stored; a key the file lacks has its default.
struct StoredShortcuts {
  std::array<std::string, shortcut::kActionCount> keys;
  std::string freeKey;  // empty when the file has none
};

class SettingsStore {
 public:
  explicit SettingsStore(std::string path);

  const std::string& path() const noexcept { return path_; }

  // Start-up: "Lock at start-up", read before the choice. Nothing when the
  // file cannot be read.
  std::optional<bool> readLockAtStart();
  // Start-up: the choice into `choice` (its monitors set). Throws the
  // application's error when the file cannot be read; the choice then
  // keeps its defaults and nothing of it is written until it is chosen.
  void readChoice(lock::LockChoice& choice);
  // The same, with a file that cannot be read reported in the application's
  // error box; false then.
  bool readChoiceOrReport(lock::LockChoice& choice);
  // Start-up, after the read: the file with the choice as read.
  void saveChoiceAtStart(const lock::LockChoice& choice);

  // The settings window was closed by the user: all of the choice.
  void saveChoice(const lock::LockChoice& choice);
  // A command or a shortcut chose a mode: its rectangle and `start` only,
  // into the file as it is now; the options stay as the user left them.
  void saveModeAndArea(const lock::LockChoice& choice);
  // Exit, log-off or shutdown: what the tray keeps, with the mode and the
  // rectangle where they are known.
  void saveAtExit(const lock::LockChoice& choice, bool loadAtStartUp, bool lockAtStartUp);
  // The user toggled "Lock at start-up": from now on it is the user's.
  void lockAtStartChosen() noexcept { lockAtStartKnown_ = true; }

  // Start-up: the list of programs and "Only listed programs". Rows that
  // cannot be understood are reported in one box naming the file; a file
  // that cannot be read is reported too, and its list is never written over
  // until the user saves one. False when anything was reported.
  bool readProgramsOrReport(lock::ProgramList& list);
  // The Programs window's OK: the rows, as the list holds them.
  void savePrograms(const lock::ProgramList& list);
  // The tray's "Only listed programs".
  void saveListOnly(bool on);

  // The shortcuts; throws when the file cannot be read.
  StoredShortcuts readShortcuts() const;
  // Writes the shortcuts that are known (the others stay as stored), and
  // the free key when known.
  void saveShortcuts(const std::array<std::optional<std::string>, shortcut::kActionCount>& keys,
                     const std::optional<std::string>& freeKey);

  bool modeKnown() const noexcept { return modeKnown_; }
  // Whether the list was read from the file, or saved by the user.
  bool programsKnown() const noexcept { return programsKnown_; }
  bool optionsKnown() const noexcept { return optionsKnown_; }

 private:
  std::string path_;
  bool modeKnown_ = false;     // [Xy] and start
  bool optionsKnown_ = false;  // front, program, targetmonitor, clientarea
  bool lockAtStartKnown_ = false;
  bool programsKnown_ = false;
};

// The program's main settings file, beside the executable.
SettingsStore& mainSettings();

}  // namespace settings
