#pragma once
// Applies command-line commands to the running program, as the tray menu and
// the shortcuts would: the lock's switch through the lock engine, a mode
// on the lock's choice, the end through the tray form.

#include <vector>

#include "app/CommandLine.h"
#include "app/HandOver.h"

namespace commandrunner {

// Applies the commands left to right and stops at the first one refused.
// "/exit" ends the program once the message in hand has been answered, so
// nothing after it applies.
handover::Outcome apply(const std::vector<commandline::Command>& commands);

// Whether the program's windows are far enough into their start-up to take
// a command: the settings window has confirmed the stored mode. Until then
// a command would find no mode to lock to and be refused.
bool ready();

}  // namespace commandrunner
