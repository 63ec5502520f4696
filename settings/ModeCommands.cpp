#include "settings/ModeCommands.h"

#include <string>

#include "core/Globals.h"
#include "lock/LockEngine.h"
#include "lock/MonitorIdentity.h"
#include "lock/ProcessPath.h"
#include "lock/WindowInFront.h"
#include "settings/SettingsStore.h"
#include "settings/umain.h"
#include "ui/Application.h"

namespace settings {

namespace {

constexpr char kNoMonitorUnderPointer[] = "The pointer is on no monitor Zentaro can lock to.";

enum class Saved { modeAndArea, withProgram };
enum class Then { leaveTheSwitch, lock };

void switchOn() {
  lock::LockEngine* engine = forms().lockEngine;
  if (engine && !engine->locked()) engine->toggle();
}

// An open settings window shows the choice already (it follows it); its
// close saves what it shows. A hidden one is left alone, and the store
// writes only what the choice names, so options it never read stay as the
// user left them. A shortcut that locks holds the pointer before the file
// is written: the disk can take longer than the press should.
void applyChosen(Saved saved, Then then = Then::leaveTheSwitch) {
  const lock::LockChoice& choice = lockChoice();
  Tfmain* window = forms().fmain;
  const bool windowOpen = window && window->visible();
  if (windowOpen) window->close();
  if (lock::LockEngine* engine = forms().lockEngine) {
    // A lock about to go on shows its own tip; one tip is enough.
    if (then == Then::lock && !engine->locked())
      engine->setArmed(true);
    else
      engine->choiceChanged();
  }
  if (then == Then::lock) switchOn();
  if (windowOpen) return;
  try {
    if (saved == Saved::withProgram)
      mainSettings().saveChoice(choice);
    else
      mainSettings().saveModeAndArea(choice);
  } catch (...) {
    ui::application().handleException();
  }
}

lock::Refusal applied(lock::Refusal refusal, Then then = Then::leaveTheSwitch) {
  if (refusal == lock::Refusal::none) applyChosen(Saved::modeAndArea, then);
  return refusal;
}

bool confirms(Confirmation confirmation) { return confirmation == Confirmation::confirm; }

std::optional<std::size_t> monitorUnderPointer() {
  POINT cursor{};
  if (!GetCursorPos(&cursor)) return std::nullopt;
  return lock::monitorHolding(lockChoice().monitors(), {cursor.x, cursor.y});
}

// The lock a press of a shortcut made is "its own" only while the main
// choice holds, not a listed program's row.
bool mainLockHolds(const lock::LockEngine& engine) { return engine.locked() && engine.heldProgram().empty(); }

void switchOff() {
  lock::LockEngine* engine = forms().lockEngine;
  if (engine && engine->locked()) engine->toggle();
}

void tell(std::string_view notice) {
  if (lock::LockEngine* engine = forms().lockEngine) engine->showNotice(std::string(notice));
}

// The remembered program follows the new target, as it does for a window
// picked with "Remember the program" on; a window whose program cannot be
// told would leave the lock looking for the old program's windows, so it is
// refused.
lock::FrontRefusal takeWindow(const lock::FrontTarget& target, Confirmation confirmation, Then then) {
  if (!target.window) return target.refusal;
  lock::LockChoice& choice = lockChoice();
  std::string program;
  if (!choice.rememberedProgram().empty()) {
    program = WindowExePath(target.window);
    if (program.empty()) return lock::FrontRefusal::unknownProgram;
  }
  const bool programChanged = !program.empty() && program != choice.rememberedProgram();
  choice.setTarget(target.window);
  if (programChanged) choice.setRememberedProgram(program);
  choice.choose(lock::Mode::window, confirms(confirmation));
  applyChosen(programChanged ? Saved::withProgram : Saved::modeAndArea, then);
  return lock::FrontRefusal::none;
}

lock::Refusal takeMonitorUnderPointer(Confirmation confirmation, Then then) {
  const std::optional<std::size_t> index = monitorUnderPointer();
  if (!index) return lock::Refusal::noSuchMonitor;
  return applied(lockChoice().chooseMonitor(*index + 1, confirms(confirmation)), then);
}

}  // namespace

lock::Refusal chooseMode(lock::Mode mode, Confirmation confirmation) {
  return applied(lockChoice().choose(mode, confirms(confirmation)));
}

lock::Refusal chooseMonitor(std::size_t number, Confirmation confirmation) {
  return applied(lockChoice().chooseMonitor(number, confirms(confirmation)));
}

lock::Refusal chooseMonitorUnderPointer(Confirmation confirmation) {
  return takeMonitorUnderPointer(confirmation, Then::leaveTheSwitch);
}

lock::FrontRefusal chooseWindow(HWND front, Confirmation confirmation) {
  return takeWindow(lock::targetFor(front), confirmation, Then::leaveTheSwitch);
}

void lockWindowInFront() {
  const lock::LockEngine* engine = forms().lockEngine;
  const lock::FrontTarget target = lock::windowInFront();
  const lock::LockChoice& choice = lockChoice();
  if (engine && mainLockHolds(*engine) && choice.mode() == lock::Mode::window && target.window &&
      choice.target() == target.window) {
    switchOff();
    return;
  }
  if (const lock::FrontRefusal refusal = takeWindow(target, Confirmation::confirm, Then::lock);
      refusal != lock::FrontRefusal::none)
    tell(lock::refusalNotice(refusal));
}

void lockMonitorUnderPointer() {
  const lock::LockEngine* engine = forms().lockEngine;
  const std::optional<std::size_t> index = monitorUnderPointer();
  const lock::LockChoice& choice = lockChoice();
  if (engine && mainLockHolds(*engine) && index && choice.chosenMonitorIndex() == index) {
    switchOff();
    return;
  }
  if (takeMonitorUnderPointer(Confirmation::confirm, Then::lock) != lock::Refusal::none) tell(kNoMonitorUnderPointer);
}

}  // namespace settings
