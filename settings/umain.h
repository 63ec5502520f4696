#pragma once
// Stub: replaced by the settings window.
#include "ui/Form.h"
class Tfmain : public ui::Form {
 public:
  Tfmain() : ui::Form({.className = "Tfmain", .caption = "   Zentaro"}) {}
  void FormCreate() {}
};
