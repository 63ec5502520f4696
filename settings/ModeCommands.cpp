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

// An open settings window shows the choice already (it follows it); its
// close saves what it shows. A hidden one is left alone, and the store
// writes only what the choice names, so options it never read stay as the
// user left them.
void applyChosen(Saved saved) {
  const lock::LockChoice& choice = lockChoice();
  if (Tfmain* window = forms().fmain; window && window->visible()) {
    window->close();
  } else {
    try {
      if (saved == Saved::withProgram)
        mainSettings().saveChoice(choice);
      else
        mainSettings().saveModeAndArea(choice);
    } catch (...) {
      ui::application().handleException();
    }
  }
  if (lock::LockEngine* engine = forms().lockEngine) engine->choiceChanged();
}

lock::Refusal applied(lock::Refusal refusal) {
  if (refusal == lock::Refusal::none) applyChosen(Saved::modeAndArea);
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

void switchOn() {
  lock::LockEngine* engine = forms().lockEngine;
  if (engine && !engine->locked()) engine->toggle();
}

void switchOff() {
  lock::LockEngine* engine = forms().lockEngine;
  if (engine && engine->locked()) engine->toggle();
}

void tell(std::string_view notice) {
  if (lock::LockEngine* engine = forms().lockEngine) engine->showNotice(std::string(notice));
}

}  // namespace

lock::Refusal chooseMode(lock::Mode mode, Confirmation confirmation) {
  return applied(lockChoice().choose(mode, confirms(confirmation)));
}

lock::Refusal chooseMonitor(std::size_t number, Confirmation confirmation) {
  return applied(lockChoice().chooseMonitor(number, confirms(confirmation)));
}

lock::Refusal chooseMonitorUnderPointer(Confirmation confirmation) {
  const std::optional<std::size_t> index = monitorUnderPointer();
  if (!index) return lock::Refusal::noSuchMonitor;
  return chooseMonitor(*index + 1, confirmation);
}

// The remembered program follows the new target, as it does for a window
// picked with "Remember the program" on; a window whose program cannot be
// told would leave the lock looking for the old program's windows, so it is
// refused.
lock::FrontRefusal chooseWindow(HWND front, Confirmation confirmation) {
  const lock::FrontTarget target = lock::targetFor(front);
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
  applyChosen(programChanged ? Saved::withProgram : Saved::modeAndArea);
  return lock::FrontRefusal::none;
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
  if (const lock::FrontRefusal refusal = chooseWindow(GetForegroundWindow(), Confirmation::confirm);
      refusal != lock::FrontRefusal::none) {
    tell(lock::refusalNotice(refusal));
    return;
  }
  switchOn();
}

void lockMonitorUnderPointer() {
  const lock::LockEngine* engine = forms().lockEngine;
  const std::optional<std::size_t> index = monitorUnderPointer();
  const lock::LockChoice& choice = lockChoice();
  if (engine && mainLockHolds(*engine) && index && choice.chosenMonitorIndex() == index) {
    switchOff();
    return;
  }
  if (chooseMonitorUnderPointer(Confirmation::confirm) != lock::Refusal::none) {
    tell(kNoMonitorUnderPointer);
    return;
  }
  switchOn();
}

}  // namespace settings
