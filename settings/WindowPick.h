#pragma once
// "Select application" and "Remember the program": the picker's answer
// taken into the lock's choice, the program of the target remembered, and
// the text that describes the target.

#include <windows.h>

#include <string>

#include "lock/LockChoice.h"
#include "ui/Form.h"

namespace settings {

// Runs the picker modally over `settings`, which it blocks; the picked
// window, or nothing.
HWND pickWindow(const ui::Form& settings);

// The remembered program may be running already: its window is the target
// from the start, and the lock follows it as soon as it is switched on.
void findRememberedTarget(lock::LockChoice& choice);

// Remembers the program of the choice's target. Without a target, or with
// one whose program cannot be told, the user is told why (in a box owned by
// `owner`) and the answer is false.
bool rememberTargetProgram(lock::LockChoice& choice, HWND owner);

// What the user is told when a window's program cannot be told (it runs
// with rights this program lacks, as administrator for one).
const char* unknownProgramText() noexcept;

// "Title - [C:\Folder\] " of the target, or of the remembered program while
// it shows no window; empty when there is neither.
std::string targetDescription(const lock::LockChoice& choice);

}  // namespace settings
