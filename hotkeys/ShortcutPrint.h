#pragma once
// The printed list of shortcuts as this machine prints it: dated in the
// user's own format, and sent to the printer the user set up.

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "hotkeys/ShortCut.h"

namespace shortcutprint {

// The list's lines with today's date and time.
std::vector<std::string> linesForToday(const std::array<std::string, shortcut::kActionCount>& shortcutTexts,
                                       const std::string& freeKeyText);

// Prints the lines; a failure is told in a box owned by `owner`.
void print(HWND owner, const std::vector<std::string>& lines);

}  // namespace shortcutprint
