#include "lock/AreaHold.h"

namespace lock {

// The clip is set only when it differs from the area: the step runs eight
// times a second, and every clip call can reach the window in front as a
// mouse move, which has broken clicks in games. The system keeps only the
// part of an area that lies on the screen, so that part is what is compared,
// and what the mouse hook watches.
void AreaHold::confine(const RECT& area) {
  RECT wanted{};
  const bool onScreen = IntersectRect(&wanted, &area, &clip_.screen()) != FALSE;
  if (!onScreen) wanted = area;
  if (keptFree(wanted)) return;
  clip_.confine(area, wanted);
  watch_.watch(wanted, restoreOnHook_ && onScreen);
}

// While the free key is held the pointer stays free. Once it is released,
// a pointer inside the area is held at once; one outside is not pulled back
// across the screen but stays free until it comes back inside, which the
// mouse hook reports at its first move there.
bool AreaHold::keptFree(const RECT& area) {
  if (!freeKey_.pointerFree()) return false;
  POINT at{};
  if (freeKey_.waitingForReturn() && GetCursorPos(&at) && PtInRect(&area, at)) {
    freeKey_.pointerBack();
    return false;
  }
  free();
  if (freeKey_.waitingForReturn()) watch_.waitForReturn(area);
  return true;
}

void AreaHold::free() {
  watch_.stop();
  clip_.free();
}

void AreaHold::release() {
  watch_.stop();
  clip_.release();
}

void AreaHold::releaseOwn() {
  watch_.stop();
  clip_.releaseOwn();
}

}  // namespace lock
