#pragma once
// The picker's table of recorded top-level windows, as its enumeration
// fills it and the settings window's hand-over leaves it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace picker {

// One recorded top-level window, as the enumeration read it.
struct WindowRecord {
  std::string className;  // "Empty" when the class name came back empty
  std::string handle;     // decimal text of the handle's unsigned 32-bit value
  std::string processId;  // decimal text
  std::string title;      // "Empty" when the title came back empty
};

inline constexpr std::size_t kWindowSlots = 501;
using arDAta = std::array<WindowRecord, kWindowSlots>;

// Stores the record in slot `count` and counts it; a full table takes
// nothing more and answers false.
bool recordWindow(arDAta& table, int32_t& count, WindowRecord record);

}  // namespace picker
