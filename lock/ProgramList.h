#pragma once
// The list of programs, each with a lock of its own: while a window of a
// listed program is in front, its row's lock holds instead of the main
// choice. Rows the settings file gave but that cannot be understood stay in
// the list, hold nothing, and keep their stored text until the user removes
// them. Free of any system call, so its rules are tested natively.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lock/LockChoice.h"

namespace lock {

// A row's lock, in the order the window offers them.
enum class ProgramLock {
  window,         // the program's window in front, followed as it moves
  windowMonitor,  // the whole monitor showing that window
  monitor1,
  monitor2,
  monitor3,
  monitor4,
  monitor5,
  monitor6,
  monitor7,
  monitor8,
  monitor9,
  area,  // the row's own drawn area
};

inline constexpr std::size_t kProgramLockCount = 12;

// The monitor a row's lock names, from 1; nothing for the other locks.
std::optional<std::size_t> monitorOf(ProgramLock lock) noexcept;
// The locks the window offers with `monitorCount` monitors: every one but
// the monitors past that count, in the order above.
std::vector<ProgramLock> offeredLocks(std::size_t monitorCount);
inline constexpr std::size_t kMaxProgramRows = 64;
// The tip while "Only listed programs" leaves the pointer free.
inline constexpr char kListOnlyTip[] = "Only listed programs [ Lock ]";

// The words the settings file stores, and the names the window shows.
std::string_view wordOf(ProgramLock lock) noexcept;
std::string_view displayNameOf(ProgramLock lock) noexcept;
// The lock a stored word names, exactly as written; nothing for any other.
std::optional<ProgramLock> programLockOf(std::string_view word) noexcept;

// Why a row holds no lock.
enum class RowProblem {
  none,
  unknownLock,  // a lock word that names none of the locks
  badPath,      // empty, or no full path to a file
  duplicate,    // a second row for a program listed above it
  pastLimit,    // after the 64th row
};

std::string_view describe(RowProblem problem) noexcept;

// Whether a text can name an executable at all: a full path (drive or
// network share) to a file, without the characters Windows forbids in names.
bool possibleProgramPath(std::string_view path);

struct ProgramRow {
  std::string path;  // the executable's full path
  ProgramLock lock = ProgramLock::window;
  bool on = true;
  UserRect area;  // for ProgramLock::area
  // "Inside the window only", for ProgramLock::window: the window's client
  // area instead of its frame. Kept through a change of the lock, so going
  // back to "Its window" brings it back; stored only with that lock.
  bool client = false;
  RowProblem problem = RowProblem::none;
  // For a row not understood: the lock word read, its section's name and
  // its lines as the file held them, written back untouched.
  std::string storedWord;
  std::string storedSection;
  std::string storedText;

  bool understood() const noexcept { return problem == RowProblem::none; }
  bool holds() const noexcept { return on && understood(); }
  // The part of its program's window the row holds: the monitor of the
  // window is found from the whole frame.
  WindowPart windowPart() const noexcept {
    return lock == ProgramLock::window && client ? WindowPart::client : WindowPart::frame;
  }
  bool operator==(const ProgramRow&) const = default;
};

// Whether two paths name the same executable: the system's comparison in
// the program, the text's in the tests.
using SameProgram = std::function<bool(const std::string&, const std::string&)>;

// The row of `rows` that lists `program`, understood or not, on or off.
std::optional<std::size_t> findRow(const std::vector<ProgramRow>& rows, const std::string& program,
                                   const SameProgram& same);

class ProgramList {
 public:
  using Listener = std::function<void()>;

  const std::vector<ProgramRow>& rows() const noexcept { return rows_; }
  bool empty() const noexcept { return rows_.empty(); }
  // Taken as they are, problems included; the listener hears it.
  void setRows(std::vector<ProgramRow> rows);

  // "Only listed programs": with no listed program in front the pointer is
  // free instead of held by the main choice.
  bool listOnly() const noexcept { return listOnly_; }
  void setListOnly(bool on);
  // Whether "Only listed programs" can do anything: a row is on.
  bool anyHolds() const noexcept;
  // The switch as the lock obeys it: on only while a row is on.
  bool listOnlyInForce() const noexcept { return listOnly_ && anyHolds(); }

  // The row whose lock holds while a window of `program` is in front.
  std::optional<std::size_t> rowFor(const std::string& program, const SameProgram& same) const;
  std::optional<std::size_t> find(const std::string& program, const SameProgram& same) const {
    return findRow(rows_, program, same);
  }

  // A change of the rows or of the switch, counted, so a cache of which row
  // holds knows when it is stale.
  unsigned generation() const noexcept { return generation_; }

  void setListener(Listener listener) { listener_ = std::move(listener); }

 private:
  void changed();

  std::vector<ProgramRow> rows_;
  bool listOnly_ = false;
  unsigned generation_ = 0;
  Listener listener_;
};

// Marks what a list read from a file cannot hold: a second row for a
// program listed above it, and rows past the 64th. Rows already marked
// keep their first problem.
void markUnusableRows(std::vector<ProgramRow>& rows, const SameProgram& same);

// "game.exe [ Lock ]", the name shortened to keep the tip within its 63
// characters.
std::string listedTipText(std::string_view programPath);

}  // namespace lock
