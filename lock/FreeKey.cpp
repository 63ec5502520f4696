/*
 * Turns key events into one of three phases: the pointer held, free while the key is down, or free
 * until it comes back inside the area. A counted press starts the freedom, the last release moves
 * it on to the wait, and pointerBack ends that wait. The returned flag is true only when the
 * pointer's phase changed in a way the caller has to act on.
 */
#include "lock/FreeKey.h"

#include <algorithm>
#include <cctype>

namespace lock {

namespace {

constexpr std::array<const char*, 4> kNames = {"None", "Ctrl", "Shift", "Alt"};

bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string freeKeyText(FreeKey key) { return kNames[static_cast<std::size_t>(key)]; }

FreeKey parseFreeKey(std::string_view text) {
  for (const FreeKey key : kFreeKeys)
    if (sameLetters(text, kNames[static_cast<std::size_t>(key)])) return key;
  return FreeKey::none;
}

void FreeKeyState::arm(bool downNow) noexcept {
  phase_ = Phase::holding;
  sides_ = 0;
  stale_ = downNow;
}

// Auto-repeat sends more downs while the key is held; only the first counts.
bool FreeKeyState::keyDown(int side) noexcept {
  // Read before the bit is set, since afterwards down() is true for any press.
  const bool wasDown = down();
  sides_ |= 1u << side;
  if (wasDown || stale_ || phase_ == Phase::freeWhileHeld) return false;
  const bool changed = phase_ == Phase::holding;
  phase_ = Phase::freeWhileHeld;
  return changed;
}

// A stale hold ends with its first release, whichever side: the key counts
// again from its next press.
bool FreeKeyState::keyUp(int side) noexcept {
  sides_ &= ~(1u << side);
  if (stale_) {
    stale_ = down();
    return false;
  }
  // With both sides down sides_ is 3: releasing the left leaves 2 and the pointer stays free,
  // releasing the right then gives 0 and starts the wait.
  if (down() || phase_ != Phase::freeWhileHeld) return false;
  phase_ = Phase::freeUntilBack;
  return true;
}

bool FreeKeyState::realState(bool down) noexcept {
  if (down || (!this->down() && !stale_)) return false;
  sides_ = 0;
  stale_ = false;
  if (phase_ != Phase::freeWhileHeld) return false;
  phase_ = Phase::freeUntilBack;
  return true;
}

void FreeKeyState::pointerBack() noexcept {
  if (phase_ == Phase::freeUntilBack) phase_ = Phase::holding;
}

}  // namespace lock
