#pragma once
// "Lock Window In Front": which window the lock takes when the user asks
// for the one in front, told from facts about the windows alone, so every
// rule is tested natively. The window in front may be a dialog or a tool
// window of a program; the lock takes its top-level owner, the window a
// user sees as the program's.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lock {

// Why the window in front cannot become the lock's target.
enum class FrontRefusal {
  none,
  noWindow,   // nothing is in front
  desktop,    // the desktop itself
  taskbar,    // the taskbar or its notification area
  ownWindow,  // one of Zentaro's own windows
  leftOut,    // one the picker leaves out (hidden, untitled, a tool window)
  unknownProgram,  // "Remember the program" is on, and its program cannot be told
};

// What the lock needs to know of one window.
struct WindowFacts {
  std::string className;
  std::string title;
  bool visible = true;
  bool toolWindow = false;
  bool ours = false;                 // a window of this process
  std::optional<std::size_t> owner;  // its owner's place in the same table
};

struct FrontChoice {
  std::optional<std::size_t> window;  // the target's place in the table
  FrontRefusal refusal = FrontRefusal::none;
};

// The target for the window in front (its place in `windows`): its
// top-level owner, unless that is refused.
FrontChoice chooseWindowInFront(const std::vector<WindowFacts>& windows, std::optional<std::size_t> front);

// The notice a refusal shows from the tray icon.
std::string_view refusalNotice(FrontRefusal refusal) noexcept;

}  // namespace lock
