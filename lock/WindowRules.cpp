#include "lock/WindowRules.h"

#include <algorithm>
#include <string>

namespace lock {

namespace {

// Only ASCII letters fold, so a look-alike of the name in another script is
// not taken for it.
bool containsProductName(std::string_view title) {
  std::string upper(title);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return upper.find("ZENTARO") != std::string::npos;
}

}  // namespace

std::string textOrEmpty(std::string_view text) { return text.empty() ? std::string(kEmptyText) : std::string(text); }

// The size rules come first: the picker judges a window by its picture,
// which it takes only of windows it may show.
int listingRule(std::string_view title, std::string_view className, int width, int height) {
  if (width < kSmallestSide) return 1;
  if (height < kSmallestSide) return 2;
  return excludedByTitle(textOrEmpty(title), textOrEmpty(className));
}

int excludedByTitle(std::string_view title, std::string_view className) {
  if (title == "Zentaro") return 3;
  if (title == "Halvane-Zentaro") return 4;
  if (containsProductName(title)) return 5;
  if (title == "Ravelin - Display") return 6;
  if (title == "Start") return 7;
  if (title == "StartForm") return 8;
  if (title == "Preview-105202") return 9;
  if (title == "Empty" && className == "Shell_TrayWnd") return 10;
  return 0;
}

}  // namespace lock
