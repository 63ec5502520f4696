#include "lock/TargetEvents.h"

namespace lock {

TargetEvents* TargetEvents::active_ = nullptr;

TargetEvents::TargetEvents(PointerWatch& steps) noexcept : steps_(steps) {
  active_ = this;
}

TargetEvents::~TargetEvents() {
  if (active_ == this) active_ = nullptr;
}

// A change of the window in front also moves the keyboard focus, and some
// systems (Wine) report only the focus, so both are heard.
void TargetEvents::follow(HWND window, bool anyForeground) {
  DWORD process = 0;
  if (window) GetWindowThreadProcessId(window, &process);
  if (!process) window = nullptr;
  if (window == window_ && process == process_ && anyForeground == anyForeground_) return;
  location_.reset();
  foreground_.reset();
  focus_.reset();
  window_ = window;
  process_ = process;
  anyForeground_ = anyForeground;
  if (process)
    location_.reset(SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr,
                                    TargetEventProc, process, 0, WINEVENT_OUTOFCONTEXT));
  if (!process && !anyForeground) return;
  const DWORD frontScope = anyForeground ? 0 : process;
  foreground_.reset(SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, TargetEventProc,
                                    frontScope, 0, WINEVENT_OUTOFCONTEXT));
  focus_.reset(SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, TargetEventProc, frontScope, 0,
                               WINEVENT_OUTOFCONTEXT));
}

void CALLBACK TargetEvents::TargetEventProc(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD, DWORD) {
  if (active_) active_->see(event, window, object);
}

// Only the followed window's frame counts among its location changes: its carets and
// child windows move too.
void TargetEvents::see(DWORD event, HWND window, LONG object) noexcept {
  if (event == EVENT_OBJECT_LOCATIONCHANGE) {
    if (object != OBJID_WINDOW || window != window_) return;
    ++counts_.locationChanges;
  } else if (event == EVENT_SYSTEM_FOREGROUND) {
    ++counts_.foregroundChanges;
  } else {
    ++counts_.focusChanges;
  }
  steps_.requestStep();
}

}  // namespace lock
