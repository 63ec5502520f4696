#pragma once
// Another program's clip inside the lock's area, left alone. Games set clips
// of their own (a menu, an aiming mode, a borderless window that keeps the
// pointer in itself); replacing such a clip by the lock's larger area at
// every step would let the pointer out where the game meant to hold it. The
// pointer is held either way, so the stricter clip stays, but only while
// the window that was in front when it appeared stays in front: a game that
// loses the front or ends leaves no small clip behind.

#include <optional>

#include "ui/Geometry.h"

namespace lock {

// Whether `inner` lies wholly inside `outer` (an empty `inner` does not).
bool liesInside(const ui::Rect& inner, const ui::Rect& outer) noexcept;

class StricterClip {
 public:
  // A window as the system names it; compared, never followed.
  using Window = const void*;

  // What a lock step sees: the clip in force, the lock's area, the clip the
  // lock set last if it is known, and the window in front (none while the
  // system names none, or the one named no longer exists).
  struct Sight {
    ui::Rect inForce;
    ui::Rect area;
    std::optional<ui::Rect> ownClip;
    Window front = nullptr;
  };

  // Whether the clip in force is to be left alone. A clip seen for the
  // first time is tied to the window in front at that moment.
  bool leaveAlone(const Sight& sight);
  // The lock has set its own clip or freed the pointer: nothing is honoured.
  void forget() noexcept {
    seen_.reset();
    holding_ = false;
  }
  // Whether a clip of another program is left alone now.
  bool holding() const noexcept { return holding_; }

 private:
  struct Seen {
    ui::Rect clip;
    Window front = nullptr;
  };

  std::optional<Seen> seen_;
  bool holding_ = false;
};

}  // namespace lock
