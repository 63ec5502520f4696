#include "lock/LockEngine.h"

#include <iterator>
#include <utility>

#include "lock/LockLogic.h"
#include "lock/ProcessPath.h"
#include "lock/ProgramFinder.h"
#include "lock/ProgramMatch.h"
#include "lock/WindowFrame.h"
#include "ui/Application.h"
#include "ui/Errors.h"
#include "ui/ScopedFlag.h"
#include "ui/Screen.h"
#include "ui/SystemRect.h"

namespace lock {

namespace {

// The click that brings the target back to the front is released before the
// system has handled it: the step its release asks for can still find the
// target behind (in this thread, a posted request can even come before the
// click's own input). One more look once the click has been handled keeps
// the click's promise without waiting for the timer.
constexpr UINT_PTR kClickSettleTimer = 1;
constexpr UINT kClickSettleMs = 50;

}  // namespace

std::optional<LRESULT> LockEngine::onWindowMessage(UINT message, WPARAM wParam) {
  if (message == kStepNow) {
    watch_.stepArrived();
    const bool afterClick = watch_.takeClickRelease();
    if (locked_) step();
    if (afterClick && locked_ && watch_.waitingForFront())
      SetTimer(window_.handle(), kClickSettleTimer, kClickSettleMs, nullptr);
    return 0;
  }
  if (message == kFreeKeyChanged) {
    if (locked_) step();
    return 0;
  }
  if (message == WM_TIMER && wParam == kClickSettleTimer) {
    KillTimer(window_.handle(), kClickSettleTimer);
    if (locked_) step();
    return 0;
  }
  if (message == WM_DISPLAYCHANGE) displayChanged();
  return std::nullopt;
}

LockEngine::LockEngine(LockState& state, LockChoice& choice, const ProgramList& list, LockDisplay& display)
    : state_(state),
      choice_(choice),
      list_(list),
      display_(display),
      window_("TLockEngine", [this](UINT message, WPARAM wParam, LPARAM) { return onWindowMessage(message, wParam); }),
      watch_(state, window_.handle()),
      events_(watch_),
      program_(watch_),
      freeKey_(window_.handle()),
      hold_(watch_, freeKey_, {options_.clipOnlyWhenChanged, options_.leaveStricterClips, options_.restoreOnHook}),
      listed_(list) {
  timer_.onTimer = [this] { timerStep(); };
  readMonitors();
}

// Only mode 3's freeing of the pointer while the left button is held needs
// the hook, so the program tells the user and goes on without it.
void LockEngine::start() {
  if (!watch_.install(options_.hookInstaller))
    ui::application().showError("Cannot install the low-level mouse hook: " + ui::systemErrorText(GetLastError()));
}

// The choice learns the monitors here, at start-up and whenever the display
// changes, so a lock step asks the system nothing about them and a monitor
// plugged in is offered at once.
void LockEngine::readMonitors() {
  std::vector<ui::Rect> bounds;
  std::vector<std::string> ids;
  monitorPlaces_.clear();
  for (const ui::Monitor& monitor : ui::monitors()) {
    bounds.push_back(ui::fromRECT(monitor.bounds));
    ids.push_back(monitor.id);
    monitorPlaces_.push_back(monitor.bounds);
  }
  choice_.setMonitors(std::move(bounds), std::move(ids));
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  hold_.setScreen({left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)});
}

void LockEngine::setLocked(bool on) {
  locked_ = on;
  if (!on) {
    program_.wait(false);
    setHeldProgram({});
    freeForList_ = false;
    monitorGone_ = false;
  }
  freeKey_.setLocked(on);
  display_.showLocked(on);
}

void LockEngine::showTip() {
  if (locked_ && !heldProgram_.empty()) {
    tip(listedTipText(heldProgram_));
    return;
  }
  if (locked_ && freeForList_) {
    tip(kListOnlyTip);
    return;
  }
  if (locked_ && program_.waiting()) {
    tip(waitingTipText(choice_.rememberedProgram()));
    return;
  }
  if (locked_ && monitorGone_) {
    tip(monitorWaitingTip(choice_.monitorNumber()));
    return;
  }
  if (const auto text = tipText(choice_.tipMode(), locked_, choice_.secondMonitor())) tip(*text);
}

void LockEngine::toggle() {
  if (stopped_) return;
  const std::optional<Mode> mode = prompt_ ? choice_.mode() : std::nullopt;
  if (!mode) {
    setLocked(false);
    releaseOwnClip();
    followTarget();
    return;
  }
  if (locked_) {
    setLocked(false);
    releaseOwnClip();
    tip(*tipText(valueOf(*mode), false, choice_.secondMonitor()));
  } else {
    lockOn(valueOf(*mode));
  }
  timer_.setEnabled(locked_);
  if (!locked_) releaseOwnClip();
  followTarget();
}

// The pointer is confined the moment the lock goes on, not a tick later,
// and before the tip and the icon: under Wine each costs about as much as
// the clip. The free key's hook comes before the clip, and costs little: a
// user who feels the pointer held may press the key at once, and a press
// that came before the hook would be taken for one held since before the
// lock, and ignored. A step that turned the lock off again (which unhooks
// the key), or showed a tip of its own (a prompt to choose an area, a wait
// for the remembered program), has the last word.
void LockEngine::lockOn(int32_t mode) {
  locked_ = true;
  freeKey_.setLocked(true);
  const std::size_t tipsBefore = tipsShown_;
  if (options_.stepAtLockOn) step();
  if (!locked_) return;
  if (tipsShown_ == tipsBefore) tip(*tipText(mode, true, choice_.secondMonitor()));
  setLocked(true);
}

void LockEngine::tip(const std::string& text) {
  ++tipsShown_;
  display_.showTip(text);
}

// Re-applies the area of the checked mode; a clip that someone else reset is
// back within one step, and in window mode the area follows the window.
void LockEngine::step() {
  lockStep();
  followTarget();
}

// Not every system says when the monitors change (Wine sends no
// WM_DISPLAYCHANGE for a change of the X display), so a tick that finds
// them elsewhere reads them again. The look asks for the rectangles only.
void LockEngine::timerStep() {
  freeKey_.catchLostRelease();
  if (!ui::monitorsAt(monitorPlaces_)) displayChanged();
  step();
}

// A chosen screen may now have another number, which the tip names.
void LockEngine::displayChanged() {
  readMonitors();
  if (!locked_) return;
  showTip();
  step();
}

void LockEngine::lockStep() {
  if (!prompt_ || stopped_) return;
  if (stepping_) {
    stepAgain_ = true;
    return;
  }
  if (!choice_.confirmed()) {
    setLocked(false);
    showTip();
    prompt_->askToChoose();
  }
  if (prompt_->choosing()) armed_ = false;
  if (!locked_) timer_.setEnabled(false);
  // With the lock off nothing is clipped, also not by the step that runs
  // once at start-up.
  if (!armed_ || !locked_) {
    watch_.stop();
    return;
  }
  if (holdListedProgram()) return;
  const std::optional<Mode> mode = choice_.mode();
  if (!mode) watch_.stop();
  if (mode != Mode::window && program_.wait(false)) showTip();
  if (!isMonitorMode(mode)) setMonitorGone(false);
  if (mode == Mode::area) confine(ui::toRECT(choice_.userRect().rect()));
  if (isMonitorMode(mode)) holdChosenMonitor();
  if (mode == Mode::window) {
    const ui::ScopedFlag stepping(stepping_);
    windowStep();
    // A move of the target reported while the step let messages through
    // would otherwise wait for the next tick.
    if (std::exchange(stepAgain_, false) && locked_) windowStep();
  }
}

// A listed program's window in front brings its row's lock; with "Only
// listed programs" any other window in front leaves the pointer free.
// Otherwise the main choice holds, and the tip is its own again.
bool LockEngine::holdListedProgram() {
  const std::optional<ListedFront::Held> held = listed_.look();
  if (held) {
    const ProgramRow& row = list_.rows()[held->row];
    freeForList_ = false;
    setHeldProgram(row.path);
    holdRow(row, held->front);
    return true;
  }
  heldRowWindow_ = nullptr;
  setHeldProgram({});
  setFreeForList(list_.listOnlyInForce());
  if (!freeForList_) return false;
  program_.wait(false);
  freePointer();
  return true;
}

void LockEngine::setFreeForList(bool free) {
  if (free == freeForList_) return;
  freeForList_ = free;
  showTip();
}

// While the left button is held the pointer is free on a window's frame, as
// for the main window lock, so the user can move or resize it.
void LockEngine::holdRow(const ProgramRow& row, HWND front) {
  heldRowWindow_ = nullptr;
  if (const std::optional<std::size_t> monitor = monitorOf(row.lock)) {
    clipToMonitor(*monitor - 1);
    return;
  }
  if (row.lock == ProgramLock::area) {
    confine(ui::toRECT(row.area.rect()));
    return;
  }
  const HWND window = targetable(front) ? front : findProgramWindow(row.path);
  heldRowWindow_ = window;
  const std::optional<ui::Rect> frame =
      window && !IsIconic(window) ? lockAreaOfWindow(window, row.windowPart()) : std::nullopt;
  if (!frame) {
    freePointer();
    return;
  }
  if (row.lock == ProgramLock::windowMonitor)
    confine(monitorShowing(*frame));
  else if (state_.LeftButtonDown && row.windowPart() == WindowPart::frame)
    freePointer();
  else
    confine(ui::toRECT(*frame));
}

void LockEngine::setHeldProgram(const std::string& program) {
  if (program == heldProgram_) return;
  heldProgram_ = program;
  showTip();
  if (heldProgramListener_) heldProgramListener_();
}

// A step lets messages through; among them may be the lock shortcut, "Lock
// cursor" or the tray's click that opens the settings window. After that,
// the step has nothing left to do.
bool LockEngine::stillLocking() const { return locked_ && armed_ && prompt_ && !prompt_->choosing(); }

// While the left button is held anywhere the pointer is free, so the user
// can move or resize the window; the clip returns with its new rectangle.
// With "Only while it is in front" it is also free while another program's
// window is in front. The step runs from the timer, also inside the tray
// menu's loop, which must still get its own keys and clicks afterwards.
void LockEngine::windowStep() {
  findRememberedTarget();
  const HWND window = target();
  const bool minimised = window && IsIconic(window);
  const std::optional<ui::Rect> known =
      window && IsWindow(window) && !minimised ? lockAreaOfWindow(window, choice_.targetPart()) : std::nullopt;
  ui::application().processMessagesBesideMenus();
  if (!stillLocking()) return;
  const bool visible = (known || minimised) && IsWindowVisible(target());
  if (visible) {
    holdTarget(known);
    return;
  }
  if (!choice_.rememberedProgram().empty()) {
    waitForProgram();
    return;
  }
  if (known) releaseClip();
  setLocked(false);
  choice_.forgetTarget();
  tip(kNoSelectionTip);
  timer_.setEnabled(false);
  ui::application().processMessagesBesideMenus();
  releaseClip();
}

// A remembered program outlives its windows: when the target has closed or
// hidden (or there never was one since start-up), the program's window that
// shows now takes its place.
void LockEngine::findRememberedTarget() {
  const std::string& program = choice_.rememberedProgram();
  const HWND window = target();
  if (program.empty() || (window && IsWindow(window) && IsWindowVisible(window))) return;
  HWND found = program_.takeFound();
  if (!found || !IsWindow(found)) found = findProgramWindow(program);
  if (!found) return;
  choice_.setTarget(found);
}

// On a whole monitor a held left button frees nothing: a held fire button
// or a drag must not let the pointer out, as in the monitor modes. Nor
// inside the window only, where no title bar or border is in reach to move
// or resize it by. A minimised window's frame lies far off the screen,
// where a clip would pin the pointer to a corner of it (and "Lock to its
// monitor" would take the wrong monitor), and it has no client area: the
// pointer is free until the window is restored (`frame` is none), which
// its location events report at once.
void LockEngine::holdTarget(const std::optional<ui::Rect>& frame) {
  if (program_.wait(false)) tip(*tipText(kModeWindow, true));
  const bool behind = choice_.onlyInFront() && !targetInFront();
  const bool wholeMonitor = choice_.lockToMonitor();
  const bool buttonFrees = !wholeMonitor && choice_.targetPart() == WindowPart::frame;
  if ((state_.LeftButtonDown && buttonFrees) || behind || !frame)
    freePointer();
  else
    confine(wholeMonitor ? monitorShowing(*frame) : ui::toRECT(*frame));
  watch_.waitForFront(behind && options_.restoreOnHook);
}

// The lock stays on with the pointer free until the program shows a window.
void LockEngine::waitForProgram() {
  freePointer();
  if (program_.wait(true, options_.followWindowEvents, choice_.rememberedProgram()))
    tip(waitingTipText(choice_.rememberedProgram()));
}

// The target counts as in front also when another window of its program is,
// such as one of its dialogs. Programs are told apart by the program each
// window shows: the frames of all Store apps belong to one frame host.
bool LockEngine::targetInFront() const {
  const HWND front = GetForegroundWindow();
  if (!front) return false;
  if (front == target()) return true;
  const DWORD frontProgram = programProcessOf(front);
  return frontProgram && frontProgram == programProcessOf(target());
}

// With "Only while it is in front" every process's changes of the window in
// front count, since another program coming to the front must free the
// pointer.
// With rows on in the list, too: any program coming to the front may be a
// listed one, or may end a listed one's turn. And while another program's
// clip is left alone: its window leaving the front ends it.
void LockEngine::followTarget() {
  if (!options_.followWindowEvents || !locked_ || !prompt_) {
    events_.follow(nullptr, false);
    return;
  }
  const bool mainWindow = !heldRowWindow_ && heldProgram_.empty() && choice_.mode() == Mode::window && target();
  const HWND followed = heldRowWindow_ ? heldRowWindow_ : mainWindow ? target() : nullptr;
  events_.follow(followed, list_.anyHolds() || (mainWindow && choice_.onlyInFront()) || hold_.leavingStricterClip());
}

// A list row's monitor that is gone gets no clip and no complaint at every
// step.
void LockEngine::clipToMonitor(std::size_t index) {
  if (index < choice_.monitors().size()) confine(ui::toRECT(choice_.monitors()[index]));
}

// The chosen screen wherever the system lists it now. While it is gone (a
// monitor unplugged, or asleep) the pointer is free and the tip says the
// lock waits for it, as it waits for a program that is not running.
void LockEngine::holdChosenMonitor() {
  const std::optional<std::size_t> index = choice_.chosenMonitorIndex();
  setMonitorGone(!index);
  if (index)
    confine(ui::toRECT(choice_.monitors()[*index]));
  else
    freePointer();
}

void LockEngine::setMonitorGone(bool gone) {
  if (gone == monitorGone_) return;
  monitorGone_ = gone;
  showTip();
}

void LockEngine::confine(const RECT& area) { hold_.confine(area); }

void LockEngine::freePointer() { hold_.free(); }

void LockEngine::releaseClip() { hold_.release(); }

// Switching the lock off frees the pointer from the lock's clip; a game's
// own clip stays the game's.
void LockEngine::releaseOwnClip() { hold_.releaseOwn(); }

// Last of all, so no step of a message still in the queue clips again.
void LockEngine::stop() {
  stopped_ = true;
  timer_.setEnabled(false);
  setLocked(false);
  events_.follow(nullptr, false);
  hold_.releaseOwn();
}

// A shortcut's or a command's choice arms the lock, as the settings
// window's close did for them before.
void LockEngine::choiceChanged() {
  armed_ = true;
  showTip();
  if (locked_) step();
}

}  // namespace lock
