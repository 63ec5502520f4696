#include "lock/ProgramWatch.h"

#include <algorithm>

#include "lock/ProcessPath.h"
#include "lock/ProgramFinder.h"

namespace lock {

namespace {

// A window is created before it is shown and titled, and some systems
// (Wine) report only its creation: a new window is looked at once a frame
// for a quarter of a second. A look asks about the new windows alone, so it
// costs far less than a step's search of every window.
constexpr UINT kFrameMs = 16;
constexpr int kLooksAfterCreation = 16;
// A burst of new windows (a program opening many at once) is watched up to
// this many; the timer's step finds the rest.
constexpr std::size_t kMostNewWindows = 32;

}  // namespace

ProgramWatch* ProgramWatch::active_ = nullptr;

ProgramWatch::ProgramWatch(PointerWatch& steps) : steps_(steps), looks_(kFrameMs, false) {
  active_ = this;
  looks_.onTimer = [this] { look(); };
}

ProgramWatch::~ProgramWatch() {
  if (active_ == this) active_ = nullptr;
}

bool ProgramWatch::wait(bool waiting, bool hearWindows, const std::string& program) {
  if (waiting == waiting_) return false;
  waiting_ = waiting;
  program_ = waiting ? program : std::string();
  shown_.reset();
  named_.reset();
  newWindows_.clear();
  found_ = nullptr;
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
// An app's content is created on its own and then put into its frame, often
// before its creation is reported: it then stands for the frame.
void ProgramWatch::see(DWORD event, HWND created, LONG object, LONG child) noexcept {
  if (!waiting_ || event == EVENT_OBJECT_DESTROY || object != OBJID_WINDOW || child != CHILDID_SELF || !created) return;
  const HWND parent = GetAncestor(created, GA_PARENT);
  const bool topLevel = parent == GetDesktopWindow();
  if (!topLevel && !hostedAppProcess(parent)) return;
  const HWND window = topLevel ? created : parent;
  ++windowEvents_;
  const bool known =
      std::any_of(newWindows_.begin(), newWindows_.end(), [&](const NewWindow& w) { return w.window == window; });
  if (!known && newWindows_.size() < kMostNewWindows) newWindows_.push_back({window});
  looksLeft_ = kLooksAfterCreation;
  looks_.setEnabled(true);
  look();
}

// A new window put inside another since it was reported (an app's content,
// taken into its frame) stands for the top-level window that holds it: only
// that can be a target. A program is asked for its path once; a frame
// host's window again when the app it shows changes.
bool ProgramWatch::shows(NewWindow& candidate) const {
  if (const HWND root = GetAncestor(candidate.window, GA_ROOT)) candidate.window = root;
  const DWORD process = programProcessOf(candidate.window);
  if (!process) return false;
  if (process != candidate.process) {
    const std::string path = ProcessExePath(process);
    if (path.empty()) return false;
    candidate.process = process;
    candidate.runsProgram = sameProgram(path, program_);
  }
  return candidate.runsProgram && targetable(candidate.window);
}

void ProgramWatch::look() {
  std::erase_if(newWindows_, [](const NewWindow& w) { return !IsWindow(w.window); });
  const auto shown = std::find_if(newWindows_.begin(), newWindows_.end(), [&](NewWindow& w) { return shows(w); });
  const bool found = shown != newWindows_.end();
  if (found) found_ = shown->window;
  if (found) {
    newWindows_.clear();
    steps_.requestStep();
  }
  if (found || !waiting_ || --looksLeft_ <= 0 || newWindows_.empty()) {
    looks_.setEnabled(false);
    if (looksLeft_ <= 0) newWindows_.clear();
  }
}

}  // namespace lock
