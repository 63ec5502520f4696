#include "lock/PointerClip.h"

#include "ui/SystemRect.h"

namespace lock {

namespace {

// The window in front, as far as it still exists.
StricterClip::Window windowInFront() {
  const HWND front = GetForegroundWindow();
  return front && IsWindow(front) ? front : nullptr;
}

}  // namespace

std::optional<RECT> PointerClip::inForce() const {
  RECT current{};
  if (!GetClipCursor(&current)) return std::nullopt;
  return current;
}

bool PointerClip::ownInForce() const {
  const std::optional<RECT> current = inForce();
  return ownClipSet_ && current && EqualRect(&*current, &ownClip_);
}

// A display that shrank trims the clip in force to what is left of it; what
// the system kept of the lock's clip is still the lock's to free.
void PointerClip::setScreen(const RECT& screen) noexcept {
  screen_ = screen;
  const std::optional<RECT> current = inForce();
  if (!ownClipSet_ || !current || stricter_.holding()) return;
  if (liesInside(ui::fromRECT(*current), ui::fromRECT(ownClip_))) ownClip_ = *current;
}

// A clip found in force already is taken as ours: it is the lock's area.
void PointerClip::confine(const RECT& area, const RECT& wanted) {
  const std::optional<RECT> current = inForce();
  if (current && onlyWhenChanged_ && EqualRect(&*current, &wanted)) {
    stricter_.forget();
    ownClip_ = wanted;
    ownClipSet_ = true;
    return;
  }
  if (current && leaveStricterClips_) {
    const std::optional<ui::Rect> own = ownClipSet_ ? std::optional(ui::fromRECT(ownClip_)) : std::nullopt;
    if (stricter_.leaveAlone({ui::fromRECT(*current), ui::fromRECT(wanted), own, windowInFront()})) return;
  }
  clip(&area);
  ownClip_ = wanted;
  ownClipSet_ = true;
}

// The pointer goes free from the lock's own clip only: a clip another
// program set (a game's, while the lock waits for its program or lets the
// left button drag) is that program's. Set every time, the clip is freed
// every time too.
void PointerClip::free() {
  if (!onlyWhenChanged_ || ownInForce()) clip(nullptr);
}

void PointerClip::release() { clip(nullptr); }

// The system keeps a clip after its program has ended, so a way out that
// left ours would leave the pointer caught; one another program set since
// is that program's to lift.
void PointerClip::releaseOwn() {
  if (ownInForce()) clip(nullptr);
}

void PointerClip::clip(const RECT* area) {
  ClipCursor(area);
  ++calls_;
  stricter_.forget();
  if (!area) ownClipSet_ = false;
}

}  // namespace lock
