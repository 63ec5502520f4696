#pragma once
// Which row of the list of programs holds for the window in front. The
// answer is kept until the window in front, the program it shows or the
// list changes, so a lock step with a long list asks for no path eight
// times a second.

#include <windows.h>

#include <cstddef>
#include <optional>

#include "lock/ProgramList.h"

namespace lock {

class ListedFront {
 public:
  explicit ListedFront(const ProgramList& list) noexcept : list_(list) {}

  struct Held {
    std::size_t row;
    HWND front;  // the program's window in front
  };
  // The row whose lock holds now; nothing while no listed program, or only
  // one whose row is off, is in front.
  std::optional<Held> look();

  // Program paths asked of the system since start-up.
  std::size_t pathLookups() const noexcept { return pathLookups_; }

 private:
  const ProgramList& list_;
  HWND front_ = nullptr;
  DWORD process_ = 0;
  unsigned generation_ = 0;
  bool known_ = false;
  std::optional<std::size_t> row_;
  std::size_t pathLookups_ = 0;
};

}  // namespace lock
