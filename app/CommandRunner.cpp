#include "app/CommandRunner.h"

#include "app/ustart.h"
#include "core/Globals.h"
#include "lock/LockEngine.h"
#include "lock/LockModes.h"
#include "settings/ModeCommands.h"

namespace commandrunner {

namespace {

using commandline::Command;

// Applied only when the lock ends as asked: a lock that could not go on
// (its window gone, its choice not confirmed) is a refusal, not a success.
bool switchLock(bool on) {
  lock::LockEngine* engine = forms().lockEngine;
  if (!engine) return false;
  if (engine->locked() != on) engine->toggle();
  return engine->locked() == on;
}

bool chooseMode(lock::Mode mode) {
  return settings::chooseMode(mode, settings::Confirmation::confirm) == lock::Refusal::none;
}

// Posted, not done here: the copy that handed the commands over is still
// waiting for its answer, and the windows must outlive this call.
bool endProgram() {
  TStartForm* tray = forms().StartForm;
  return tray && PostMessageW(tray->handle(), WM_CLOSE, 0, 0);
}

bool chooseMonitor(std::size_t number) {
  return settings::chooseMonitor(number, settings::Confirmation::confirm) == lock::Refusal::none;
}

bool applyOne(Command command) {
  if (const std::optional<std::size_t> monitor = commandline::monitorOf(command)) return chooseMonitor(*monitor);
  switch (command) {
    case Command::lock:
      return switchLock(true);
    case Command::unlock:
      return switchLock(false);
    case Command::toggle:
      return forms().lockEngine && switchLock(!forms().lockEngine->locked());
    case Command::area:
      return chooseMode(lock::Mode::area);
    case Command::here:
      return settings::chooseMonitorUnderPointer(settings::Confirmation::confirm) == lock::Refusal::none;
    case Command::window:
      return chooseMode(lock::Mode::window);
    case Command::front:
      return settings::chooseWindow(GetForegroundWindow(), settings::Confirmation::confirm) ==
             lock::FrontRefusal::none;
    case Command::exit:
      return endProgram();
    case Command::monitor1:
    case Command::monitor2:
    case Command::monitor3:
    case Command::monitor4:
    case Command::monitor5:
    case Command::monitor6:
    case Command::monitor7:
    case Command::monitor8:
    case Command::monitor9:
    case Command::help:
      break;
  }
  return false;
}

}  // namespace

handover::Outcome apply(const std::vector<Command>& commands) {
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (!applyOne(commands[i])) return {commandline::ExitCode::refused, i};
    if (commands[i] == Command::exit) break;
  }
  return {};
}

bool ready() {
  const lock::LockEngine* engine = forms().lockEngine;
  return engine && engine->hasPrompt();
}

}  // namespace commandrunner
