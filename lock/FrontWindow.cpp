#include "lock/FrontWindow.h"

#include <array>

#include "lock/WindowRules.h"

namespace lock {

namespace {

// The desktop's windows: the shell's program manager and its worker behind
// the icons, and the system's own desktop window.
constexpr std::array<std::string_view, 3> kDesktopClasses = {"Progman", "WorkerW", "#32769"};
// The taskbar of the first monitor and those of the others.
constexpr std::array<std::string_view, 2> kTaskbarClasses = {"Shell_TrayWnd", "Shell_SecondaryTrayWnd"};

template <std::size_t N>
bool oneOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (const std::string_view candidate : names)
    if (candidate == name) return true;
  return false;
}

// An owner chain that loops (a table built wrongly, or a system that
// answers oddly) ends where it first comes back.
std::size_t topLevelOwner(const std::vector<WindowFacts>& windows, std::size_t window) {
  std::size_t steps = 0;
  while (windows[window].owner && *windows[window].owner < windows.size() && steps++ < windows.size())
    window = *windows[window].owner;
  return window;
}

FrontRefusal refusalOf(const WindowFacts& window) {
  if (oneOf(kDesktopClasses, window.className)) return FrontRefusal::desktop;
  if (oneOf(kTaskbarClasses, window.className)) return FrontRefusal::taskbar;
  if (window.ours) return FrontRefusal::ownWindow;
  if (!window.visible || window.toolWindow || window.title.empty()) return FrontRefusal::leftOut;
  if (excludedByTitle(window.title, window.className) != 0) return FrontRefusal::leftOut;
  return FrontRefusal::none;
}

}  // namespace

FrontChoice chooseWindowInFront(const std::vector<WindowFacts>& windows, std::optional<std::size_t> front) {
  if (!front || *front >= windows.size()) return {std::nullopt, FrontRefusal::noWindow};
  const std::size_t target = topLevelOwner(windows, *front);
  const FrontRefusal refusal = refusalOf(windows[target]);
  if (refusal != FrontRefusal::none) return {std::nullopt, refusal};
  return {target, FrontRefusal::none};
}

std::string_view refusalNotice(FrontRefusal refusal) noexcept {
  switch (refusal) {
    case FrontRefusal::none:
      return "";
    case FrontRefusal::noWindow:
      return "No window is in front to lock to.";
    case FrontRefusal::desktop:
      return "The desktop is in front: bring a program's window to the front first.";
    case FrontRefusal::taskbar:
      return "The taskbar is in front: bring a program's window to the front first.";
    case FrontRefusal::ownWindow:
      return "A window of Zentaro is in front: bring a program's window to the front first.";
    case FrontRefusal::leftOut:
      return "The window in front cannot be locked to: it is hidden, untitled or a tool window.";
    case FrontRefusal::unknownProgram:
      return "Zentaro cannot tell which program shows the window in front, so it cannot remember it.";
  }
  return "";
}

}  // namespace lock
