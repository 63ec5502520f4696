#pragma once
// The command line stored in the autostart value.

#include <string>
#include <string_view>

namespace autostart {

// The executable's path in double quotes, so a path with blanks cannot be
// read as another program followed by arguments.
std::string commandFor(std::string_view exePath);

// Whether a stored command starts this executable: quoted or not, compared
// without regard to case as Windows compares paths.
bool commandNames(std::string_view command, std::string_view exePath);

}  // namespace autostart
