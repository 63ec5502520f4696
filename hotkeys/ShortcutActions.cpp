/*
 * Passes a hot key report on to the lock engine or the mode commands, once held_ has ruled out a
 * repeat.
 */
#include "hotkeys/ShortcutActions.h"

#include "core/Globals.h"
#include "lock/LockEngine.h"
#include "settings/ModeCommands.h"

void ShortcutActions::run(Action action, const TfisHotKey& sender) {
  // firstReport also records the press, so it must be asked just once per report.
  if (!held_.firstReport(action, sender.Key())) return;
  switch (action) {
    case lockToggle:
      // Without an engine the press does nothing.
      if (lock::LockEngine* engine = forms().lockEngine) engine->toggle();
      return;
    case area:
      settings::chooseMode(lock::Mode::area, settings::Confirmation::keep);
      return;
    case monitor1:
      settings::chooseMode(lock::Mode::monitor1, settings::Confirmation::keep);
      return;
    case monitor2:
      settings::chooseMode(lock::Mode::monitor2, settings::Confirmation::keep);
      return;
    case lockWindowInFront:
      settings::lockWindowInFront();
      return;
    case lockMonitorUnderPointer:
      settings::lockMonitorUnderPointer();
      return;
  }
}
