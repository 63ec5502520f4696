#pragma once
// The name under which copies of one executable find each other's shared
// record.

#include <string>
#include <string_view>

// The executable's full path without any "\" or " ": copies of the same file
// share the name, copies in other folders do not.
std::string mappingNameFor(std::string_view exePath);
