#pragma once
// Text for whoever started this process from a command line: Zentaro is a
// windowed program, so it has no console of its own: it borrows the one of
// the command that started it for as long as it writes, or writes where that
// command redirected its output.

#include <string>
#include <string_view>
#include <vector>

namespace starter {

enum class Stream { output, error };

// False when there is nowhere to write: a start from Explorer, a shortcut
// or the Run value.
bool print(std::string_view text, Stream stream);

// Whether the window in front is the console of the command that started
// us (or the terminal window that shows it).
bool starterConsoleInFront();

// The arguments after the program's name, as UTF-8.
std::vector<std::string> arguments();

}  // namespace starter
