#include "settings/ModeCommands.h"

#include "core/Globals.h"
#include "lock/LockEngine.h"
#include "settings/SettingsStore.h"
#include "settings/umain.h"
#include "ui/Application.h"

namespace settings {

// An open settings window shows the choice already (it follows it); its
// close saves what it shows. A hidden one is left alone, and the store
// writes only what the choice names, so options it never read stay as the
// user left them.
lock::Refusal chooseMode(lock::Mode mode, Confirmation confirmation) {
  lock::LockChoice& choice = lockChoice();
  if (const lock::Refusal refusal = choice.choose(mode, confirmation == Confirmation::confirm);
      refusal != lock::Refusal::none)
    return refusal;
  if (Tfmain* window = forms().fmain; window && window->visible()) {
    window->close();
  } else {
    try {
      mainSettings().saveModeAndArea(choice);
    } catch (...) {
      ui::application().handleException();
    }
  }
  if (lock::LockEngine* engine = forms().lockEngine) engine->choiceChanged();
  return lock::Refusal::none;
}

}  // namespace settings
