#pragma once
// The windows of the program, created once at start-up in this order, so one
// window's handler can reach another's.

class TStartForm;
class Tfmain;
class TfGrab;
class Tfmessage;

struct TForms {
  TStartForm* StartForm = nullptr;
  Tfmain* fmain = nullptr;
  TfGrab* fGrab = nullptr;
  Tfmessage* fmessage = nullptr;
};

TForms& forms();
