#include "lock/PointerClip.h"

namespace lock {

namespace {

bool clipIs(const RECT& rect) {
  RECT current{};
  return GetClipCursor(&current) && EqualRect(&current, &rect);
}

}  // namespace

// A clip found in force already is taken as ours: it is the lock's area.
void PointerClip::confine(const RECT& area, const RECT& wanted) {
  if (!onlyWhenChanged_ || !clipIs(wanted)) clip(&area);
  ownClip_ = wanted;
  ownClipSet_ = true;
}

void PointerClip::free() {
  if (onlyWhenChanged_ && clipIs(screen_)) return;
  clip(nullptr);
}

void PointerClip::release() { clip(nullptr); }

// The system keeps a clip after its program has ended, so a way out that
// left ours would leave the pointer caught; one another program set since
// is that program's to lift.
void PointerClip::releaseOwn() {
  if (ownClipSet_ && clipIs(ownClip_)) clip(nullptr);
}

void PointerClip::clip(const RECT* area) {
  ClipCursor(area);
  ++calls_;
  if (!area) ownClipSet_ = false;
}

}  // namespace lock
