#pragma once
// "Move freely while held": the key that lets the pointer out of a lock for
// as long as it is held, and the rule that brings the lock back. Pure logic:
// the keyboard hook and the engine feed it what they see.

#include <array>
#include <string>
#include <string_view>

namespace lock {

enum class FreeKey { none, ctrl, shift, alt };

inline constexpr std::array<FreeKey, 4> kFreeKeys = {FreeKey::none, FreeKey::ctrl, FreeKey::shift, FreeKey::alt};

// "None", "Ctrl", "Shift" or "Alt": the settings file's and the printed
// list's name, and the dialog's caption.
std::string freeKeyText(FreeKey key);
// Any letter case; any other text, and an empty one, mean none.
FreeKey parseFreeKey(std::string_view text);

// What the key does to a lock that is on. Free while the key is held; after
// its release free until the pointer is back inside the area, so a pointer
// left over a chat window is not yanked back across the screen.
class FreeKeyState {
 public:
  enum class Phase { holding, freeWhileHeld, freeUntilBack };

  // The lock goes on. A key already down then was pressed for something
  // else (the lock shortcut holds Ctrl and Alt): it counts only once it has
  // been released and pressed again.
  void arm(bool downNow) noexcept;
  // The lock goes off: nothing is held.
  void disarm() noexcept { *this = {}; }

  // The key went down or up on `side` (0 left, 1 right: either frees).
  // True when the pointer's freedom changed, so the engine steps now.
  bool keyDown(int side) noexcept;
  bool keyUp(int side) noexcept;
  // The timer's look at the key's real state: a release the hook never saw
  // (another program's modal loop, the secure desktop) must not leave the
  // pointer free for good. True when that was such a release.
  bool realState(bool down) noexcept;
  // The step found the pointer inside the area while it waited for it.
  void pointerBack() noexcept;

  Phase phase() const noexcept { return phase_; }
  bool pointerFree() const noexcept { return phase_ != Phase::holding; }
  bool down() const noexcept { return sides_ != 0; }

 private:
  Phase phase_ = Phase::holding;
  unsigned sides_ = 0;  // one bit per side seen down
  bool stale_ = false;  // down since before the lock went on
};

}  // namespace lock
