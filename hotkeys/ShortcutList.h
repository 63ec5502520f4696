#pragma once
// The printed list of shortcuts: a dated heading and one line per hot key
// action.

#include <array>
#include <string>
#include <vector>

namespace shortcutlist {

// The 12 lines to print. `shortcutTexts` are the four shortcuts' text forms;
// an empty one prints as "None".
std::vector<std::string> lines(const std::string& date, const std::string& time,
                               const std::array<std::string, 4>& shortcutTexts);

}  // namespace shortcutlist
