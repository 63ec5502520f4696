#pragma once
// The system's pointer clip, as the lock sets it: the only caller of
// ClipCursor in the program. It counts its calls for the benchmarks,
// remembers the clip it set last, so that a way out frees the pointer only
// from a clip of its own, and leaves alone another program's stricter clip
// inside the lock's area (StricterClip).

#include <windows.h>

#include <cstddef>
#include <optional>

#include "lock/StricterClip.h"

namespace lock {

class PointerClip {
 public:
  // Whether an unchanged clip is left alone, or set every time; whether
  // another program's clip inside the area is left alone, or replaced.
  PointerClip(const bool& onlyWhenChanged, const bool& leaveStricterClips) noexcept
      : onlyWhenChanged_(onlyWhenChanged), leaveStricterClips_(leaveStricterClips) {}

  // The virtual screen: the clip in force while the pointer is free.
  void setScreen(const RECT& screen) noexcept;
  const RECT& screen() const noexcept { return screen_; }

  // Clips to `area`, unless `wanted` (the part of it on the screen, which
  // is what the system keeps) is in force already, or a stricter clip of
  // another program holds the pointer inside it.
  void confine(const RECT& area, const RECT& wanted);
  // Frees the pointer from the clip set here last, if it is in force.
  void free();
  // Frees the pointer now, whatever is in force.
  void release();
  // Frees the pointer when the clip in force is the one set here last.
  void releaseOwn();

  // Whether another program's clip is left alone now.
  bool leavingStricterClip() const noexcept { return stricter_.holding(); }
  std::size_t calls() const noexcept { return calls_; }

 private:
  void clip(const RECT* area);
  std::optional<RECT> inForce() const;
  bool ownInForce() const;

  const bool& onlyWhenChanged_;
  const bool& leaveStricterClips_;
  RECT screen_{};
  RECT ownClip_{};
  bool ownClipSet_ = false;
  StricterClip stricter_;
  std::size_t calls_ = 0;
};

}  // namespace lock
