#pragma once
// The rules that leave a window out of the picker's list and of the lock's
// search for a remembered program's windows. The picker lists every visible
// window these rules keep, whatever its style; the lock finds a program's
// window again by the same rules, so any window the user could pick is one
// the lock can hold again after the program restarts.

#include <string>
#include <string_view>

namespace lock {

// What stands for an empty title or class name: the picker shows an
// untitled window under it, and the rules judge it so.
inline constexpr char kEmptyText[] = "Empty";

// The text as read, or "Empty" in place of an empty one.
std::string textOrEmpty(std::string_view text);

// A picture narrower or lower than this is too small to be a lock target.
inline constexpr int kSmallestSide = 20;

// The first rule that leaves a window out; 0 when none does: 1 and 2 its
// picture's width and height (without a picture, the window's own size
// stands in), 3 to 10 its title and class (excludedByTitle). An empty title
// or class is judged as "Empty".
int listingRule(std::string_view title, std::string_view className, int width, int height);

// The first of the title and class rules (3 to 10) that leaves a window with
// this title and class out; 0 when none does. The title and class are taken
// as given: an untitled window is judged by "Empty".
int excludedByTitle(std::string_view title, std::string_view className);

}  // namespace lock
