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

bool applyOne(Command command) {
  switch (command) {
    case Command::lock:
      return switchLock(true);
    case Command::unlock:
      return switchLock(false);
    case Command::toggle:
      return forms().lockEngine && switchLock(!forms().lockEngine->locked());
    case Command::area:
      return chooseMode(lock::Mode::area);
    case Command::monitor1:
      return chooseMode(lock::Mode::monitor1);
    case Command::monitor2:
      return chooseMode(lock::Mode::monitor2);
    case Command::window:
      return chooseMode(lock::Mode::window);
    case Command::exit:
      return endProgram();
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
