// Program entry: creates every window once, in order, and runs the loop.

#include <windows.h>

#include "app/ustart.h"
#include "ui/Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ui::Application& application = ui::application();
  try {
    application.initialize();
    application.setTitle("Zentaro");
    TStartForm StartForm;
    application.setMainForm(&StartForm);
    application.run();
  } catch (...) {
    application.handleException();
    return 1;
  }
  return 0;
}
