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
      return monitors_.size() < 2 ? Refusal::noSuchMonitor : Refusal::none;
    case Mode::window:
      return targetExists() || !program_.empty() ? Refusal::none : Refusal::noWindow;
    case Mode::area:
      break;
  }
  return Refusal::none;
}

Refusal LockChoice::choose(Mode mode, bool confirm) {
  if (const Refusal refusal = refusalOf(mode); refusal != Refusal::none) return refusal;
  takeAreaOf(mode);
  tipMode_ = valueOf(mode);
  if (confirm) confirmed_ = true;
  setMode(mode);
  return Refusal::none;
}

void LockChoice::takeAreaOf(Mode mode) {
  if (mode == Mode::area) setUserRect(fieldArea_);
  const std::size_t index = mode == Mode::monitor1 ? 0 : 1;
  if ((mode == Mode::monitor1 || mode == Mode::monitor2) && index < monitors_.size())
    setUserRect(UserRect::of(monitors_[index]));
}

void LockChoice::reset() { *this = LockChoice(std::move(windowExists_)); }

void LockChoice::setMode(std::optional<Mode> mode) {
  if (mode_ == mode) return;
  mode_ = mode;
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

void LockChoice::forgetTarget() {
  target_ = nullptr;
  mode_.reset();
  changed(ChoiceChange::target);
}

void LockChoice::changed(ChoiceChange change) const {
  if (listener_) listener_(change);
}

}  // namespace lock
