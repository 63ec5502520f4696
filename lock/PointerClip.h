#pragma once
// The system's pointer clip, as the lock sets it: the only caller of
// ClipCursor in the program. It counts its calls for the benchmarks and
// remembers the clip it set last, so that a way out frees the pointer
// only from a clip of its own, never from one another program set.

#include <windows.h>

#include <cstddef>

namespace lock {

class PointerClip {
 public:
  // Whether an unchanged clip is left alone, or set every time.
  explicit PointerClip(const bool& onlyWhenChanged) noexcept : onlyWhenChanged_(onlyWhenChanged) {}

  // The virtual screen: the clip in force while the pointer is free.
  void setScreen(const RECT& screen) noexcept { screen_ = screen; }
  const RECT& screen() const noexcept { return screen_; }

  // Clips to `area`, unless `wanted` (the part of it on the screen, which
  // is what the system keeps) is in force already.
  void confine(const RECT& area, const RECT& wanted);
  // Frees the pointer, unless it is free already.
  void free();
  // Frees the pointer now, whatever is in force.
  void release();
  // Frees the pointer when the clip in force is the one set here last.
  void releaseOwn();

  std::size_t calls() const noexcept { return calls_; }

 private:
  void clip(const RECT* area);

  const bool& onlyWhenChanged_;
  RECT screen_{};
  RECT ownClip_{};
  bool ownClipSet_ = false;
  std::size_t calls_ = 0;
};

}  // namespace lock
