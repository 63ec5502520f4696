// Program entry: refuses a second copy, creates every window once in the
// fixed order, and runs the message loop until "Exit".

#include <windows.h>

#include "app/InstanceControl.h"
#include "app/ProgramWindows.h"
#include "ui/Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  ui::Application& application = ui::application();
  try {
    application.initialize();
    application.setTitle("Zentaro");

    // A refused copy brings the running one forward and ends before it adds
    // a tray icon, shows anything or writes a settings file.
    TadpInstanceControl adpInstanceControl1(application.window());
    if (!adpInstanceControl1.registered()) {
      adpInstanceControl1.bringLastInstanceForward();
      return 0;
    }

    const ProgramWindows windows;
    if (!application.terminated()) application.run();
  } catch (...) {
    application.handleException();
    return 1;
  }
  return 0;
}
