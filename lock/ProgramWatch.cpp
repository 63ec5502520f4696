#include "lock/ProgramWatch.h"

namespace lock {

namespace {

// A window is created before it is shown and titled, and some systems
// (Wine) report only its creation: after one, the lock looks again once a
// frame for a quarter of a second.
constexpr UINT kFrameMs = 16;
constexpr int kLooksAfterCreation = 16;

}  // namespace

ProgramWatch* ProgramWatch::active_ = nullptr;

ProgramWatch::ProgramWatch(PointerWatch& steps) : steps_(steps), looks_(kFrameMs, false) {
  active_ = this;
  looks_.onTimer = [this] { look(); };
}

ProgramWatch::~ProgramWatch() {
  if (active_ == this) active_ = nullptr;
}

bool ProgramWatch::wait(bool waiting, bool hearWindows) {
  if (waiting == waiting_) return false;
  waiting_ = waiting;
  shown_.reset();
  named_.reset();
  looksLeft_ = 0;
  looks_.setEnabled(false);
  if (!waiting || !hearWindows) return true;
  shown_.reset(SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_SHOW, nullptr, WindowEventProc, 0, 0,
                               WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
  named_.reset(SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, WindowEventProc, 0, 0,
                               WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
  return true;
}

void CALLBACK ProgramWatch::WindowEventProc(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                                            DWORD) {
  if (active_) active_->see(event, window, object, child);
}

// Only top-level windows can be a target; controls come and go all the time.
void ProgramWatch::see(DWORD event, HWND window, LONG object, LONG child) noexcept {
  if (!waiting_ || event == EVENT_OBJECT_DESTROY || object != OBJID_WINDOW || child != CHILDID_SELF || !window)
    return;
  if (GetAncestor(window, GA_PARENT) != GetDesktopWindow()) return;
  ++windowEvents_;
  steps_.requestStep();
  if (event == EVENT_OBJECT_CREATE) {
    looksLeft_ = kLooksAfterCreation;
    looks_.setEnabled(true);
  }
}

void ProgramWatch::look() {
  if (!waiting_ || --looksLeft_ <= 0) looks_.setEnabled(false);
  if (waiting_) steps_.requestStep();
}

}  // namespace lock
