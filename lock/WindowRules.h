#pragma once
// The titles and classes that are never a lock target: the program's own
// windows and the shell's. The picker leaves them out of its list, and the
// lock leaves them out when it looks for a remembered program's windows
// again, so both must read the same rules.

#include <string_view>

namespace lock {

// The first rule (3 to 10 in the picker's numbering, after its two size
// rules) that leaves a window with this title and class out; 0 when none
// does. A window without a title is judged by the picker's "Empty".
int excludedByTitle(std::string_view title, std::string_view className);

}  // namespace lock
