#include "app/ProgramWindows.h"

#include <utility>

#include "app/umessage1.h"
#include "app/ustart.h"
#include "core/SettingsFile.h"
#include "hotkeys/uhot.h"
#include "info/uabout.h"
#include "info/udetail.h"
#include "picker/uselectWindow.h"
#include "programs/uprograms.h"
#include "settings/SettingsStore.h"
#include "settings/ugrab.h"
#include "settings/umain.h"
#include "ui/Application.h"

// The order matters: the settings window's creation confirms the stored mode
// and so arms the lock engine of the tray form made before it, and the
// notice comes last because it may hold start-up in its modal loop.
ProgramWindows::ProgramWindows(std::function<void()> whenReady) {
  lockChoice().reset();
  programList() = lock::ProgramList();
  settings::mainSettings() = settings::SettingsStore(settingsfile::mainPath());
  try {
    TStartForm& StartForm = create(forms().StartForm);
    ui::application().setMainForm(&StartForm);
    StartForm.FormCreate();
    create(forms().fmain).FormCreate();
    readProgramList();
    create(forms().fGrab);
    create(forms().FHOT).FormCreate();
    create(forms().FselectWindow).FormCreate();
    create(forms().fabout);
    create(forms().fDetail);
    create(forms().fPrograms);
    create(forms().fmessage).FormCreate();
    StartForm.setWhenReady(std::move(whenReady));
    StartForm.startUpDone();
  } catch (...) {
    takeDown();
    throw;
  }
}

ProgramWindows::~ProgramWindows() { takeDown(); }

// After the settings window's read: a file it could not read has been
// reported once, and its list waits for the Programs window to read it.
void ProgramWindows::readProgramList() {
  settings::SettingsStore& store = settings::mainSettings();
  if (store.modeKnown()) store.readProgramsOrReport(programList());
}

// A window is unregistered before it goes, so no handler of an older window
// run by its destruction reaches it half destroyed.
void ProgramWindows::takeDown() noexcept {
  while (!created_.empty()) {
    Created& newest = created_.back();
    newest.unregister();
    if (ui::application().mainForm() == newest.window.get()) ui::application().setMainForm(nullptr);
    created_.pop_back();
  }
}
