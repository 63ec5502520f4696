/*
 * Compares program paths by their text alone, without asking the file system, and builds the
 * waiting tip and picks a target window. A comparison first brings both paths to one spelling,
 * then ignores ASCII case. The tip takes the file name from the path and cuts it to the room its
 * suffix leaves. No state is kept between calls.
 */
#include "lock/ProgramMatch.h"

#include "lock/LockLogic.h"
#include "ui/Unicode.h"

namespace lock {

namespace {

constexpr std::string_view kLongPathPrefix = "\\\\?\\";
constexpr std::string_view kUncLongPrefix = "\\\\?\\UNC\\";
constexpr std::string_view kWaitingSuffix = " - waiting [ Lock ]";
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// Windows drops trailing dots and blanks of a name when it opens a file, so
// "game.exe." opens "game.exe".
std::string_view trimmedName(std::string_view name) {
  // Trimming would empty these two, and the caller would then skip ".." instead of dropping the
  // name before it.
  if (name == "." || name == "..") return name;
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
  return name;
}

}  // namespace

// The root ("C:\" or "\\server\share\") is kept as it stands, so ".." never
// climbs above it.
std::string normalisedPath(std::string_view path) {
  std::string text(path);
  for (char& c : text)
    if (c == '/') c = '\\';
  std::string_view rest = text;
  bool unc = false;
  // Tested before the shorter prefix, which it also starts with: "\\?\UNC\server\share\a" must
  // become "\\server\share\a", not "UNC\server\share\a".
  if (rest.starts_with(kUncLongPrefix)) {
    unc = true;
    rest.remove_prefix(kUncLongPrefix.size());
  } else if (rest.starts_with(kLongPathPrefix)) {
    rest.remove_prefix(kLongPathPrefix.size());
  }
  std::string result;
  if (unc || rest.starts_with("\\\\")) {
    result.append("\\\\");
    if (!unc) rest.remove_prefix(2);
  } else if (rest.size() >= 2 && rest[1] == ':') {
    result.append(rest.substr(0, 2)).push_back('\\');
    rest.remove_prefix(2);
  }
  const std::size_t rootSize = result.size();
  std::vector<std::string_view> names;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\\');
    const std::string_view name = trimmedName(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (!names.empty()) names.pop_back();
      continue;
    }
    names.push_back(name);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A drive root already ends in its separator, so one is added only between names.
    if (result.size() > rootSize) result.push_back('\\');
    result.append(names[i]);
  }
  return result;
}

bool samePathText(std::string_view a, std::string_view b) {
  return ui::equalIgnoringAsciiCase(normalisedPath(a), normalisedPath(b));
}

std::string fileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/:");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string waitingTipText(std::string_view programPath) {
  const std::size_t room = kTipSize - 1 - kWaitingSuffix.size();
  std::string name = fileNameOf(programPath);
  // Lengths count UTF-16 units, where the ellipsis is one: with 63 characters and a suffix of 19,
  // a 50-unit name keeps at most 43 before it.
  if (ui::utf16Length(name) > room) name = ui::utf16Prefix(name, room - 1) + std::string(kEllipsis);
  return name + std::string(kWaitingSuffix);
}

std::optional<std::size_t> chooseTarget(const std::vector<TargetCandidate>& candidates) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i].inFront) return i;
    // Strictly larger, so areas 100, 300, 300 give index 1.
    if (!best || candidates[i].area > candidates[*best].area) best = i;
  }
  return best;
}

}  // namespace lock
