#include "programs/ProgramRows.h"

#include <algorithm>

#include "lock/ProgramMatch.h"

namespace programs {

std::string folderOf(std::string_view path) {
  const std::size_t end = path.find_last_of("\\/");
  return end == std::string_view::npos ? std::string() : std::string(path.substr(0, end + 1));
}

namespace {

bool hasArea(const UserRect& area) noexcept { return area.x2 > area.x1 && area.y2 > area.y1; }

std::string areaText(const UserRect& area) {
  return std::to_string(area.x1) + "," + std::to_string(area.y1) + " - " + std::to_string(area.x2) + "," +
         std::to_string(area.y2);
}

}  // namespace

// A drawn area names its corners, so the user (and a screen reader) can tell
// whether one has been drawn yet; a window held inside its frame says so,
// since its switch shows only on the selected row.
std::string lockText(const lock::ProgramRow& row) {
  if (!row.understood()) return std::string(lock::describe(row.problem));
  std::string text(lock::displayNameOf(row.lock));
  if (row.lock == lock::ProgramLock::area) text += hasArea(row.area) ? ": " + areaText(row.area) : ": not drawn yet";
  if (row.windowPart() == lock::WindowPart::client) text += ", inside only";
  return text;
}

// The offered locks follow the order of the locks, so the row's own lock
// goes where that order puts it.
std::vector<lock::ProgramLock> lockChoicesFor(lock::ProgramLock own, std::size_t monitorCount) {
  std::vector<lock::ProgramLock> locks = lock::offeredLocks(monitorCount);
  const auto place = std::lower_bound(locks.begin(), locks.end(), own);
  if (place == locks.end() || *place != own) locks.insert(place, own);
  return locks;
}

std::string stateText(const lock::ProgramRow& row, bool holdsNow) {
  if (!row.understood()) return "Not understood";
  if (!row.on) return "Off";
  return holdsNow ? "Holds now" : std::string();
}

// The check box's state is spoken as a word: a reader reading the row as
// one line would otherwise not say whether it is on.
std::string accessibleRowText(const lock::ProgramRow& row, bool holdsNow) {
  std::string text = lock::fileNameOf(row.path);
  text += ", " + folderOf(row.path);
  text += ", " + lockText(row);
  if (!row.understood())
    text += ", not understood";
  else
    text += row.on ? ", on" : ", off";
  if (holdsNow && row.holds()) text += ", holds now";
  return text;
}

AddResult ProgramRowsEdit::add(const std::string& path, lock::ProgramLock lock, const lock::SameProgram& same) {
  if (const std::optional<std::size_t> listed = lock::findRow(rows_, path, same))
    return {AddOutcome::alreadyListed, *listed};
  if (rows_.size() >= lock::kMaxProgramRows) return {AddOutcome::listFull, 0};
  lock::ProgramRow row;
  row.path = path;
  row.lock = lock;
  rows_.push_back(std::move(row));
  return {AddOutcome::added, rows_.size() - 1};
}

void ProgramRowsEdit::remove(std::size_t row) {
  if (row < rows_.size()) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
}

bool ProgramRowsEdit::setOn(std::size_t row, bool on) {
  if (!editable(row)) return false;
  rows_[row].on = on;
  return true;
}

bool ProgramRowsEdit::setLock(std::size_t row, lock::ProgramLock lock) {
  if (!editable(row)) return false;
  rows_[row].lock = lock;
  return true;
}

bool ProgramRowsEdit::setArea(std::size_t row, const UserRect& area) {
  if (!editable(row)) return false;
  rows_[row].area = area;
  return true;
}

bool ProgramRowsEdit::setClient(std::size_t row, bool on) {
  if (!editable(row) || rows_[row].lock != lock::ProgramLock::window) return false;
  rows_[row].client = on;
  return true;
}

std::optional<std::size_t> ProgramRowsEdit::heldRow(const std::string& heldProgram,
                                                    const lock::SameProgram& same) const {
  if (heldProgram.empty()) return std::nullopt;
  const std::optional<std::size_t> row = lock::findRow(rows_, heldProgram, same);
  return row && rows_[*row].holds() ? row : std::nullopt;
}

}  // namespace programs
