#pragma once
// Where the running executable lives: both settings files are kept beside it.

#include <string>

// The executable's full path.
const std::string& ExePath();
// Its folder, with a trailing backslash.
const std::string& AppFolder();
