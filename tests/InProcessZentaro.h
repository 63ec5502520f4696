#pragma once
// The program's first windows created in this process, in the entry point's
// order, and taken down again newest first.

#include <windows.h>

#include <memory>

#include "app/Forms.h"
#include "app/ustart.h"
#include "settings/ugrab.h"
#include "settings/umain.h"
#include "ui/Application.h"

class InProcessZentaro {
 public:
  InProcessZentaro() {
    ui::application().initialize();
    StartForm = std::make_unique<TStartForm>();
    forms().StartForm = StartForm.get();
    ui::application().setMainForm(StartForm.get());
    StartForm->FormCreate();
    fmain = std::make_unique<Tfmain>();
    forms().fmain = fmain.get();
    fGrab = std::make_unique<TfGrab>();
    forms().fGrab = fGrab.get();
    fmain->FormCreate();
  }
  ~InProcessZentaro() {
    ClipCursor(nullptr);
    ui::application().setMainForm(nullptr);
    fGrab.reset();
    fmain.reset();
    StartForm.reset();
    forms() = {};
  }
  InProcessZentaro(const InProcessZentaro&) = delete;
  InProcessZentaro& operator=(const InProcessZentaro&) = delete;

  std::unique_ptr<TStartForm> StartForm;
  std::unique_ptr<Tfmain> fmain;
  std::unique_ptr<TfGrab> fGrab;
};
