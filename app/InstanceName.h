#pragma once
// The name under which copies of one executable find each other's shared
// record.

#include <cstddef>
#include <string>
#include <string_view>

// The system's final path of an opened file starts "\\?\" (or "\\?\UNC\" for
// a share) so that it may pass the length limit; the name is made from the
// path as a user would write it, so that it stays the name earlier copies
// made from their path as launched.
std::string withoutLongPathPrefix(std::string_view finalPath);

// The longest mapping name, in UTF-16 units: an object name holds at most
// MAX_PATH - 1 characters, and the guard's name adds " guard" to it.
inline constexpr std::size_t kMaxMappingName = 253;

// The executable's full path without any "\" or " ": copies of the same file
// share the name, copies in other folders do not. A path whose name would
// pass kMaxMappingName keeps its beginning and ends in "|" and a hash of the
// whole path; no path holds a "|", so such a name never meets a short one.
std::string mappingNameFor(std::string_view exePath);
