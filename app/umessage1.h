#pragma once
// Stub: replaced by the first-run notice.
#include "ui/Form.h"
class Tfmessage : public ui::Form {
 public:
  Tfmessage() : ui::Form({.className = "Tfmessage", .caption = "Zentaro"}) {}
  void FormCreate() {}
};
