#pragma once
// Finds a remembered program's window among the top-level windows: one the
// picker would list (visible, of any style, untitled ones too; the rules of
// lock/WindowRules with the window's own size judged in place of its
// picture's) that the program's process owns or, for a frame host's window,
// that shows the program's app. No picture is taken, so a look costs little
// enough for every lock step while the lock waits.

#include <windows.h>

#include <string>

namespace lock {

// Whether two paths name the same executable as Windows sees it: short and
// long names expanded where the file exists, then compared without regard
// to case in any script.
bool sameProgram(const std::string& a, const std::string& b);

// Whether `window` passes those rules, whatever its program.
bool targetable(HWND window);

// The window of `programPath` the lock should hold: the one in front, else
// the largest; nullptr when the program shows none.
HWND findProgramWindow(const std::string& programPath);

}  // namespace lock
