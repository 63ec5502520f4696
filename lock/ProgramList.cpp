/*
 * Keeps the list of programs with the lock each one asks for, and the rules around it: the words
 * and names of the locks, the paths a row may hold, the rows to mark unusable and the tray tip of
 * a listed program. The lock tables and monitorOf rest on the numeric order of ProgramLock. Both
 * setters of ProgramList end in changed(), which tells the listener. What counts as the same
 * program is decided by the SameProgram the caller hands in.
 */
#include "lock/ProgramList.h"

#include <algorithm>

#include "lock/LockLogic.h"
#include "lock/ProgramMatch.h"
#include "ui/Unicode.h"

namespace lock {

namespace {

// Both tables are indexed by the value of ProgramLock, so their order must follow the enum. An
// entry left out still compiles and leaves an empty text at the end.
constexpr std::array<std::string_view, kProgramLockCount> kLockWords = {
    "window",   "windowmonitor", "monitor1", "monitor2", "monitor3", "monitor4",
    "monitor5", "monitor6",      "monitor7", "monitor8", "monitor9", "area"};
constexpr std::array<std::string_view, kProgramLockCount> kLockNames = {
    "Its window", "Its window's monitor", "Monitor 1", "Monitor 2", "Monitor 3",  "Monitor 4",
    "Monitor 5",  "Monitor 6",            "Monitor 7", "Monitor 8", "Monitor 9", "Drawn area"};
constexpr std::size_t kFirstMonitorLock = static_cast<std::size_t>(ProgramLock::monitor1);

constexpr std::string_view kLongPathPrefix = "\\\\?\\";
constexpr std::string_view kUncLongPrefix = "\\\\?\\UNC\\";
constexpr std::string_view kForbiddenInNames = "<>\"|?*:";
constexpr std::string_view kTipSuffix = " [ Lock ]";
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

bool separator(char c) noexcept { return c == '\\' || c == '/'; }

// The names after the root ("C:\" or "\\server\share\"): each must be a
// name Windows can hold, and the last one a file's.
bool possibleNames(std::string_view rest) {
  if (rest.empty() || separator(rest.back())) return false;
  for (const char c : rest) {
    // Without the cast, the bytes of a non-ASCII character would be negative where char is signed,
    // and would be refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || kForbiddenInNames.find(c) != std::string_view::npos) return false;
  }
  return true;
}

// "\\server\share\" and what follows it.
bool possibleNetworkPath(std::string_view rest) {
  const std::size_t serverEnd = rest.find_first_of("\\/");
  if (serverEnd == 0 || serverEnd == std::string_view::npos) return false;
  const std::size_t shareEnd = rest.find_first_of("\\/", serverEnd + 1);
  if (shareEnd == serverEnd + 1 || shareEnd == std::string_view::npos) return false;
  // For "srv\tools\a.exe" the separators found are at 3 and 9, so "srv\tools" and "a.exe" are
  // checked.
  return possibleNames(rest.substr(0, shareEnd)) && possibleNames(rest.substr(shareEnd + 1));
}

bool driveLetter(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string_view wordOf(ProgramLock lock) noexcept { return kLockWords[static_cast<std::size_t>(lock)]; }

std::string_view displayNameOf(ProgramLock lock) noexcept { return kLockNames[static_cast<std::size_t>(lock)]; }

std::optional<ProgramLock> programLockOf(std::string_view word) noexcept {
  for (std::size_t i = 0; i < kLockWords.size(); ++i)
    if (kLockWords[i] == word) return static_cast<ProgramLock>(i);
  return std::nullopt;
}

std::optional<std::size_t> monitorOf(ProgramLock lock) noexcept {
  const auto index = static_cast<std::size_t>(lock);
  // The monitor locks must stay consecutive in the enum. In table order monitor1 is 2, so monitor3
  // at 4 gives 4 - 2 + 1 = 3, and area at 11 falls just past the range.
  if (index < kFirstMonitorLock || index >= kFirstMonitorLock + kMaxMonitorNumber) return std::nullopt;
  return index - kFirstMonitorLock + 1;
}

// Monitors 1 and 2 are offered always, as they were before there could be
// more, so a list made on a desk of two reads the same on a laptop.
std::vector<ProgramLock> offeredLocks(std::size_t monitorCount) {
  std::vector<ProgramLock> locks;
  for (std::size_t i = 0; i < kProgramLockCount; ++i) {
    const auto lock = static_cast<ProgramLock>(i);
    const std::optional<std::size_t> monitor = monitorOf(lock);
    // A lock that names no monitor is offered whatever the count.
    if (!monitor || *monitor <= std::max(monitorCount, kFirstOtherMonitor)) locks.push_back(lock);
  }
  return locks;
}

std::string_view describe(RowProblem problem) noexcept {
  switch (problem) {
    case RowProblem::none:
      return "";
    case RowProblem::unknownLock:
      return "unknown lock";
    case RowProblem::badPath:
      return "no full path to a program";
    case RowProblem::duplicate:
      return "the program is listed above already";
    case RowProblem::pastLimit:
      return "more than 64 programs";
  }
  return "";
}

bool possibleProgramPath(std::string_view path) {
  // This prefix begins with the shorter one below, so it has to be tested first, or "UNC\" would
  // be left at the front and fail as a drive.
  if (path.starts_with(kUncLongPrefix)) return possibleNetworkPath(path.substr(kUncLongPrefix.size()));
  if (path.starts_with(kLongPathPrefix)) path.remove_prefix(kLongPathPrefix.size());
  if (path.size() >= 2 && separator(path[0]) && separator(path[1])) return possibleNetworkPath(path.substr(2));
  // "C:tool.exe" fails here: without the separator it depends on the drive's current folder.
  if (path.size() < 3 || !driveLetter(path[0]) || path[1] != ':' || !separator(path[2])) return false;
  return possibleNames(path.substr(3));
}

void ProgramList::setRows(std::vector<ProgramRow> rows) {
  rows_ = std::move(rows);
  changed();
}

void ProgramList::setListOnly(bool on) {
  if (listOnly_ == on) return;
  listOnly_ = on;
  changed();
}

bool ProgramList::anyHolds() const noexcept {
  for (const ProgramRow& row : rows_)
    if (row.holds()) return true;
  return false;
}

// Unlike findRow, this passes over rows that do not hold; the first match in list order wins.
std::optional<std::size_t> ProgramList::rowFor(const std::string& program, const SameProgram& same) const {
  if (program.empty()) return std::nullopt;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].holds() && same(rows_[i].path, program)) return i;
  return std::nullopt;
}

void ProgramList::changed() {
  // The number moves on before the listener runs, so a listener that reads it sees the new one.
  ++generation_;
  if (listener_) listener_();
}

std::optional<std::size_t> findRow(const std::vector<ProgramRow>& rows, const std::string& program,
                                   const SameProgram& same) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (same(rows[i].path, program)) return i;
  return std::nullopt;
}

void markUnusableRows(std::vector<ProgramRow>& rows, const SameProgram& same) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ProgramRow& row = rows[i];
    if (!row.understood()) continue;
    // The index counts unusable rows too, so they use up places under the limit.
    if (i >= kMaxProgramRows) {
      row.problem = RowProblem::pastLimit;
      continue;
    }
    for (std::size_t above = 0; above < i; ++above) {
      // A row above with an unknown lock, or itself a duplicate, still claims its program; one
      // with a bad path names none to compare.
      if (rows[above].problem != RowProblem::badPath && same(rows[above].path, row.path)) {
        row.problem = RowProblem::duplicate;
        break;
      }
    }
  }
}

std::string listedTipText(std::string_view programPath) {
  // 64 - 1 - 9 leaves 54 units for the name. Cutting the name here keeps the suffix, which
  // writeTipField would otherwise cut off the end.
  const std::size_t room = kTipSize - 1 - kTipSuffix.size();
  std::string name = fileNameOf(programPath);
  // The ellipsis is three bytes in UTF-8 but one UTF-16 unit, so a long name keeps at most 53
  // units.
  if (ui::utf16Length(name) > room) name = ui::utf16Prefix(name, room - 1) + std::string(kEllipsis);
  return name + std::string(kTipSuffix);
}

}  // namespace lock
