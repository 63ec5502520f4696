/*
 * Finds the window the lock should treat as being in front, starting from the foreground window or
 * a given one. It climbs to the root window, follows the owners from there, and gathers facts
 * about each. The shared rules choose among those facts by index, and the index leads back to the
 * window handle.
 */
#include "lock/WindowInFront.h"

#include <iterator>
#include <vector>

#include "ui/WideText.h"

namespace lock {

namespace {

// Owner chains are short; a longer one loops or is being torn down.
constexpr std::size_t kMaxOwners = 16;
constexpr int kClassNameRoom = 256;

std::string classNameOf(HWND window) {
  wchar_t name[kClassNameRoom]{};
  const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return ui::narrow(std::wstring_view(name, static_cast<std::size_t>(length > 0 ? length : 0)));
}

WindowFacts factsOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  return {classNameOf(window), windowTitle(window), IsWindowVisible(window) != FALSE, (exStyle & WS_EX_TOOLWINDOW) != 0,
          process == GetCurrentProcessId(), std::nullopt};
}

}  // namespace

std::string windowTitle(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
  // Cut to the count really copied: the title may have changed since its length was asked, and a
  // failure gives 0, so an empty title.
  title.resize(static_cast<std::size_t>(GetWindowTextW(window, title.data(), length + 1)));
  return ui::narrow(title);
}

// The window and its owners, each pointing at the next: the rules pick
// the top-level one.
FrontTarget targetFor(HWND front) {
  if (!front || !IsWindow(front)) return {};
  std::vector<HWND> chain{GetAncestor(front, GA_ROOT) ? GetAncestor(front, GA_ROOT) : front};
  std::vector<WindowFacts> facts{factsOf(chain.back())};
  for (HWND owner = GetWindow(chain.back(), GW_OWNER); owner && chain.size() < kMaxOwners;
       owner = GetWindow(owner, GW_OWNER)) {
    // Set before the owner is added, when the size is the index it will get: the first window's
    // owner is 1. Both lists must grow together.
    facts.back().owner = chain.size();
    chain.push_back(owner);
    facts.push_back(factsOf(owner));
  }
  const FrontChoice choice = chooseWindowInFront(facts, 0);
  return {choice.window ? chain[*choice.window] : nullptr, choice.refusal};
}

FrontTarget windowInFront() { return targetFor(GetForegroundWindow()); }

}  // namespace lock
