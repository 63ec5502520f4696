#pragma once
// The windows of the program, created once at start-up in this order, so one
// window's handler can reach another's, and the tray form's lock engine,
// which the settings window and the shortcuts switch.

class TStartForm;
class Tfmain;
class TfGrab;
class TFHOT;
class TFselectWindow;
class Tfabout;
class TfDetail;
class Tfmessage;
class TfPrograms;
namespace lock {
class LockEngine;
}

struct Forms {
  TStartForm* StartForm = nullptr;
  Tfmain* fmain = nullptr;
  TfGrab* fGrab = nullptr;
  TFHOT* FHOT = nullptr;
  TFselectWindow* FselectWindow = nullptr;
  Tfabout* fabout = nullptr;
  TfDetail* fDetail = nullptr;
  Tfmessage* fmessage = nullptr;
  TfPrograms* fPrograms = nullptr;
  lock::LockEngine* lockEngine = nullptr;
};
