#include "lock/StricterClip.h"

namespace lock {

bool liesInside(const ui::Rect& inner, const ui::Rect& outer) noexcept {
  return inner.right > inner.left && inner.bottom > inner.top && inner.left >= outer.left && inner.top >= outer.top &&
         inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// The lock's own earlier clip (a window that grew, an area that changed) is
// no other program's, and a clip that appeared with nothing in front has no
// window to end with. Once its window has lost the front the clip is
// refused, and the lock's area replaces it; the same program setting it
// again later is a new clip, tied to the window in front then.
bool StricterClip::leaveAlone(const Sight& sight) {
  holding_ = false;
  const bool stricter = liesInside(sight.inForce, sight.area) && sight.inForce != sight.area;
  if (!stricter || sight.inForce == sight.ownClip || !sight.front) {
    forget();
    return false;
  }
  if (!seen_ || seen_->clip != sight.inForce) seen_ = Seen{sight.inForce, sight.front};
  holding_ = seen_->front == sight.front;
  return holding_;
}

}  // namespace lock
