#pragma once
// The first-run notice: shown at start-up, before the message loop runs, to
// tell a new user that the program lives in the notification area, until the
// user ticks "Don't show again".

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Panel.h"

class Tfmessage : public ui::Form {
 public:
  Tfmessage();

  // Reads "Zentaroag.cfg" and, unless told not to, shows the notice modally.
  void FormCreate();

  ui::Image Image1;
  ui::Label Label1;
  ui::CheckBox CheckBox1;
  ui::Panel Panel1;
  ui::PushButton bb1;

  void bb1Click();
};
