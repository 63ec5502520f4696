#pragma once
// Telling a remembered program's windows from the rest, without a window:
// path comparison as Windows compares file names, the choice among several
// windows of the program, and the tip shown while the lock waits for one.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lock {

// A path in the one form two spellings of the same file share: "/" read as
// "\", the "\\?\" prefix dropped, repeated separators joined, "." and ".."
// resolved, and the dots and blanks Windows ignores at a name's end cut.
// Letter case is kept; the comparison ignores it.
std::string normalisedPath(std::string_view path);

// Whether two paths name the same file as far as their text tells: the
// normalised forms compared without regard to ASCII letter case. The
// system's comparison (ProgramFinder) also folds the other scripts' letters
// and expands short names.
bool samePathText(std::string_view a, std::string_view b);

// The file name at the end of a path.
std::string fileNameOf(std::string_view path);

// "game.exe - waiting [ Lock ]", with the name shortened to keep the tip
// within its 63 characters.
std::string waitingTipText(std::string_view programPath);

// One window of the remembered program that could become the target.
struct TargetCandidate {
  bool inFront = false;
  int64_t area = 0;  // width times height of its frame
};

// The window in front wins, else the largest; of equals, the first (the
// system lists windows from the top of the z-order down). Nothing for an
// empty list.
std::optional<std::size_t> chooseTarget(const std::vector<TargetCandidate>& candidates);

}  // namespace lock
