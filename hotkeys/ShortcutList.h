#pragma once
// The printed list of shortcuts: a dated heading and one line per hot key
// action.

#include <array>
#include <string>
#include <vector>

namespace shortcutlist {

// The 13 lines to print. `shortcutTexts` are the four shortcuts' text forms;
// an empty one prints as "None". `freeKeyText` names the "Move freely while
// held" key ("None", "Ctrl", ...).
std::vector<std::string> lines(const std::string& date, const std::string& time,
                               const std::array<std::string, 4>& shortcutTexts, const std::string& freeKeyText);

}  // namespace shortcutlist
