#pragma once
// The printed list of shortcuts: a dated heading and one line per hot key
// action.

#include <array>
#include <string>
#include <vector>

#include "hotkeys/ShortCut.h"

namespace shortcutlist {

// The 17 lines to print. `shortcutTexts` are the six shortcuts' text forms;
// an empty one prints as "None". `freeKeyText` names the "Move freely while
// held" key ("None", "Ctrl", ...).
std::vector<std::string> lines(const std::string& date, const std::string& time,
                               const std::array<std::string, shortcut::kActionCount>& shortcutTexts,
                               const std::string& freeKeyText);

}  // namespace shortcutlist
