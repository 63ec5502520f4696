#pragma once
// The Programs window's rows while the user edits them: a copy of the list
// that becomes the list only on OK, the rules of adding, removing and
// changing a row, and the texts each row shows and tells a screen reader.
// Free of window handles, so the rules are tested natively.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lock/ProgramList.h"

namespace programs {

// The folder part of a path, its last separator included ("C:\Games\").
std::string folderOf(std::string_view path);

// The row's lock as the list shows it; for a row not understood, why not.
std::string lockText(const lock::ProgramRow& row);
// "Holds now", "Off", "Not understood", or nothing for a row that is on.
std::string stateText(const lock::ProgramRow& row, bool holdsNow);
// What a screen reader says for the row: name, folder, lock and state.
std::string accessibleRowText(const lock::ProgramRow& row, bool holdsNow);

// The locks a row's drop-down offers with `monitorCount` monitors: those
// the window offers every row, and the row's own lock among them in its
// place when it names a monitor past the count (a list written on a larger
// desk), so the row shows what it holds and keeps it.
std::vector<lock::ProgramLock> lockChoicesFor(lock::ProgramLock own, std::size_t monitorCount);

// What an add did.
enum class AddOutcome { added, alreadyListed, listFull };

struct AddResult {
  AddOutcome outcome;
  std::size_t row;  // the row added or found; unset when the list is full
};

class ProgramRowsEdit {
 public:
  ProgramRowsEdit() = default;
  explicit ProgramRowsEdit(std::vector<lock::ProgramRow> rows) : rows_(std::move(rows)) {}

  const std::vector<lock::ProgramRow>& rows() const noexcept { return rows_; }
  std::size_t size() const noexcept { return rows_.size(); }

  // A program listed already (understood or not) is found, not added again;
  // a new one gets `lock`, switched on.
  AddResult add(const std::string& path, lock::ProgramLock lock, const lock::SameProgram& same);
  void remove(std::size_t row);
  // A row not understood keeps its stored text untouched: false, nothing
  // changed.
  bool setOn(std::size_t row, bool on);
  bool setLock(std::size_t row, lock::ProgramLock lock);
  bool setArea(std::size_t row, const UserRect& area);
  // "Inside the window only" belongs to "Its window": false, nothing
  // changed, for a row with another lock.
  bool setClient(std::size_t row, bool on);

  // The row whose lock holds while `heldProgram` is in front, if listed.
  std::optional<std::size_t> heldRow(const std::string& heldProgram, const lock::SameProgram& same) const;

 private:
  bool editable(std::size_t row) const noexcept { return row < rows_.size() && rows_[row].understood(); }

  std::vector<lock::ProgramRow> rows_;
};

}  // namespace programs
