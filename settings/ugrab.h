#pragma once
// Stub: replaced by the grab overlay.
#include "ui/Form.h"
class TfGrab : public ui::Form {
 public:
  TfGrab() : ui::Form({.className = "TfGrab", .caption = "Grab area"}) {}
};
