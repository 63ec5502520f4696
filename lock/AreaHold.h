#pragma once
// Holds the pointer in an area for one lock step: the system's clip, the
// mouse hook's watch of the area, and the free key's exception to both.

#include <windows.h>

#include <cstddef>

#include "lock/FreeKeyWatch.h"
#include "lock/PointerClip.h"
#include "lock/PointerWatch.h"

namespace lock {

class AreaHold {
 public:
  // The switches are the engine's options, read at every call.
  struct Switches {
    const bool& clipOnlyWhenChanged;
    const bool& leaveStricterClips;
    const bool& restoreOnHook;
  };
  AreaHold(PointerWatch& watch, FreeKeyWatch& freeKey, const Switches& switches) noexcept
      : watch_(watch),
        freeKey_(freeKey),
        clip_(switches.clipOnlyWhenChanged, switches.leaveStricterClips),
        restoreOnHook_(switches.restoreOnHook) {}

  void setScreen(const RECT& screen) noexcept { clip_.setScreen(screen); }

  // The pointer inside `area`, unless the free key lets it out.
  void confine(const RECT& area);
  // Free within a step, unless it is free already.
  void free();
  // Free now, whatever is in force.
  void release();
  // Free from the lock's own clip only, for good.
  void releaseOwn();

  std::size_t clipCalls() const noexcept { return clip_.calls(); }
  // Whether another program's stricter clip holds the pointer now.
  bool leavingStricterClip() const noexcept { return clip_.leavingStricterClip(); }

 private:
  bool keptFree(const RECT& area);

  PointerWatch& watch_;
  FreeKeyWatch& freeKey_;
  PointerClip clip_;
  const bool& restoreOnHook_;
};

}  // namespace lock
