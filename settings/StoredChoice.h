#pragma once
// The lock's choice as the main settings file keeps it: which keys of [Xy]
// and [Config] hold which part, how `start` is computed, and what a file
// without a key gives. Text in, text out, so every rule is tested natively.

#include <cstdint>
#include <optional>

#include "lock/LockChoice.h"
#include "ui/IniText.h"

namespace settings {

struct ScreenSize {
  int32_t width = 0;
  int32_t height = 0;
};

// The stored `start`: window mode only with a remembered program (a window
// handle does not outlive the run), so window mode without one is stored
// as the user rectangle, as is no mode at all.
int32_t startValueFor(std::optional<lock::Mode> mode, bool programRemembered);

// The mode a stored `start` value chooses: 2 falls back to monitor 1 when
// the system has a single monitor and the file names no screen (one it
// names is waited for); 3 only with a remembered program; an unknown value
// chooses nothing.
std::optional<lock::Mode> modeForStart(int32_t start, std::size_t monitorCount, bool programRemembered,
                                       bool screenNamed = false);

// Reads the choice from the file into `choice`, the primary screen standing
// in for the edges the file lacks. The choice's monitors must be set.
void readChoice(const ui::IniDocument& file, ScreenSize primary, lock::LockChoice& choice);

// The part a command or a shortcut names: the rectangle, `start`, and the
// monitor it names (a number past 2 and the screen's identity).
void writeModeAndArea(ui::IniDocument& file, const lock::LockChoice& choice);
void writeMonitor(ui::IniDocument& file, const lock::LockChoice& choice);
// The window lock's options. A switch that older files lack is written as 1
// when on, and as 0 only where the file has it already, so a file whose
// options stay off is saved exactly as before.
void writeOptions(ui::IniDocument& file, const lock::LockChoice& choice);
void writeSwitch(ui::IniDocument& file, const char* key, bool on);

}  // namespace settings
