#include "core/WindowTable.h"

#include <utility>

namespace picker {

// The table has 501 slots; windows beyond them are ignored rather than
// written past its end.
bool recordWindow(arDAta& table, int32_t& count, WindowRecord record) {
  if (count < 0 || static_cast<std::size_t>(count) >= table.size()) return false;
  table[static_cast<std::size_t>(count)] = std::move(record);
  ++count;
  return true;
}

}  // namespace picker
