/*
 * Keeps what the user chose to lock to: a mode, a monitor by number and screen identity, a target
 * window or remembered program, an area and a few options. choose and chooseMonitor check a
 * request first and change nothing when they refuse it. When the monitor list changes, the stored
 * identity is used to find the chosen screen again. Setters store the new value before they call
 * the listener, which runs inside the call and so can see a choice that is only partly updated.
 */
#include "lock/LockChoice.h"

#include <utility>

namespace lock {

LockChoice::LockChoice(WindowCheck windowExists) : windowExists_(std::move(windowExists)) {}

bool LockChoice::targetExists() const { return target_ && (!windowExists_ || windowExists_(target_)); }

// A remembered program is a window to lock to even while it shows none:
// the lock waits for it.
Refusal LockChoice::refusalOf(Mode mode) const {
  switch (mode) {
    case Mode::monitor1:
      return monitors_.empty() ? Refusal::noSuchMonitor : Refusal::none;
    case Mode::monitor2:
      return monitors_.size() < kFirstOtherMonitor ? Refusal::noSuchMonitor : Refusal::none;
    case Mode::window:
      return targetExists() || !program_.empty() ? Refusal::none : Refusal::noWindow;
    case Mode::area:
      break;
  }
  return Refusal::none;
}

// Monitor 2 named as a mode is monitor 2 itself, whichever monitor the
// second box showed before.
Refusal LockChoice::choose(Mode mode, bool confirm) {
  if (mode == Mode::monitor2) return chooseMonitor(kFirstOtherMonitor, confirm);
  if (const Refusal refusal = refusalOf(mode); refusal != Refusal::none) return refusal;
  // Runs while mode_ is still the old one: choosing the mode in force again finds its screen by
  // identity, while a new mode goes by number alone.
  takeAreaOf(mode);
  tipMode_ = valueOf(mode);
  if (confirm) confirmed_ = true;
  setMode(mode);
  return Refusal::none;
}

Refusal LockChoice::chooseMonitor(std::size_t number, bool confirm) {
  if (number == 0 || number > monitors_.size() || number > kMaxMonitorNumber) return Refusal::noSuchMonitor;
  // Numbers above 1 share mode monitor2 and are told apart by secondMonitor_: 3 gives monitor2
  // with secondMonitor_ 3.
  const Mode mode = number == 1 ? Mode::monitor1 : Mode::monitor2;
  if (mode == Mode::monitor2) secondMonitor_ = number;
  // Mode and identity are set before takeAreaOf, which then looks the screen up by the identity
  // just bound and not by the previous one.
  mode_ = mode;
  bindMonitorId();
  takeAreaOf(mode);
  tipMode_ = valueOf(mode);
  if (confirm) confirmed_ = true;
  changed(ChoiceChange::mode);
  return Refusal::none;
}

// Gives 1 for the window and area modes too, so the number means a monitor only while a monitor
// mode is in force.
std::size_t LockChoice::monitorNumber() const noexcept { return mode_ == Mode::monitor2 ? secondMonitor_ : 1; }

std::optional<std::size_t> LockChoice::chosenMonitorIndex() const {
  if (!isMonitorMode(mode_)) return std::nullopt;
  return findMonitor(entries_, monitorNumber(), monitorId_);
}

// The identity of the screen at the chosen number now: the moment a user
// names a monitor is the moment its screen is known.
void LockChoice::bindMonitorId() {
  const std::size_t index = monitorNumber() - 1;
  monitorId_ = index < entries_.size() ? entries_[index].id : std::string();
}

void LockChoice::takeAreaOf(Mode mode) {
  if (mode == Mode::area) setUserRect(fieldArea_);
  if (!isMonitorMode(mode)) return;
  const std::size_t number = mode == Mode::monitor1 ? 1 : secondMonitor_;
  const std::optional<std::size_t> index =
      mode == mode_ ? chosenMonitorIndex() : findMonitor(entries_, number, std::string_view());
  if (index) setUserRect(UserRect::of(monitors_[*index]));
}

void LockChoice::setSecondMonitor(std::size_t number) {
  if (number < kFirstOtherMonitor || number > kMaxMonitorNumber || number == secondMonitor_) return;
  secondMonitor_ = number;
  if (mode_ != Mode::monitor2) return;
  bindMonitorId();
  changed(ChoiceChange::mode);
}

void LockChoice::restoreMonitor(std::size_t number, std::string id) {
  if (number >= kFirstOtherMonitor && number <= kMaxMonitorNumber) secondMonitor_ = number;
  monitorId_ = std::move(id);
  // An empty identity is filled from the screen now at the number; a stored one is kept, so that
  // followChosenScreen can correct the number.
  if (monitorId_.empty() && isMonitorMode(mode_)) bindMonitorId();
  followChosenScreen();
}

void LockChoice::setMonitors(std::vector<ui::Rect> monitors, std::vector<std::string> ids) {
  entries_.clear();
  // Missing identities become empty strings, and entries_ keeps the order of monitors_, so an
  // index found in one fits the other.
  for (std::size_t i = 0; i < monitors.size(); ++i)
    entries_.push_back({i < ids.size() ? std::move(ids[i]) : std::string(), monitors[i]});
  monitors_ = std::move(monitors);
  followChosenScreen();
}

// A screen the system now numbers otherwise keeps its choice under its new
// number; one that is gone keeps its old number, and the lock waits for it.
void LockChoice::followChosenScreen() {
  if (monitorId_.empty()) return;
  const std::optional<std::size_t> index = chosenMonitorIndex();
  if (!index || *index + 1 == monitorNumber() || *index + 1 > kMaxMonitorNumber) return;
  // Compared before mode_ changes. If the identity of monitor 2 now turns up at index 2, the
  // number becomes 3; at index 0 the mode becomes monitor1 and secondMonitor_ stays as it was.
  const bool tipNamedIt = tipMode_ == valueOf(*mode_);
  mode_ = *index == 0 ? Mode::monitor1 : Mode::monitor2;
  if (*index > 0) secondMonitor_ = *index + 1;
  if (tipNamedIt) tipMode_ = valueOf(*mode_);
  setUserRect(UserRect::of(monitors_[*index]));
  changed(ChoiceChange::mode);
}

void LockChoice::reset() { *this = LockChoice(std::move(windowExists_)); }

void LockChoice::setMode(std::optional<Mode> mode) {
  if (mode_ == mode) return;
  mode_ = mode;
  if (isMonitorMode(mode_)) bindMonitorId();
  changed(ChoiceChange::mode);
}

void LockChoice::setUserRect(const UserRect& rect) {
  if (userRect_ == rect) return;
  userRect_ = rect;
  changed(ChoiceChange::userRect);
}

void LockChoice::setTarget(WindowId target) {
  target_ = target;
  changed(ChoiceChange::target);
}

void LockChoice::setRememberedProgram(std::string program) {
  if (program_ == program) return;
  program_ = std::move(program);
  changed(ChoiceChange::options);
}

void LockChoice::setOnlyInFront(bool on) {
  if (onlyInFront_ == on) return;
  onlyInFront_ = on;
  changed(ChoiceChange::options);
}

void LockChoice::setLockToMonitor(bool on) {
  if (lockToMonitor_ == on) return;
  lockToMonitor_ = on;
  changed(ChoiceChange::options);
}

void LockChoice::setClientAreaOnly(bool on) {
  if (clientAreaOnly_ == on) return;
  clientAreaOnly_ = on;
  changed(ChoiceChange::options);
}

// The mode is cleared along with the window, so nothing is chosen afterwards; a remembered program
// stays.
void LockChoice::forgetTarget() {
  target_ = nullptr;
  mode_.reset();
  changed(ChoiceChange::target);
}

void LockChoice::changed(ChoiceChange change) const {
  if (listener_) listener_(change);
}

}  // namespace lock
