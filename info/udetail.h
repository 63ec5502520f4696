#pragma once
// The monitor details window: the display devices the system reports, with
// their resolution and colour depth, listed afresh whenever the window
// becomes the program's active window.

#include "chrome/Frame.h"
#include "info/InfoText.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Memo.h"
#include "ui/Panel.h"
#include "ui/ProgramActivation.h"
#include "ui/XiButton.h"

class TfDetail : public ui::Form {
 public:
  TfDetail();

  ui::PushButton bt102;
  chrome::Frame frame;
  ui::TXiButton& xClose;
  ui::Panel& Panel3;
  ui::Memo Memodisplay;
  ui::Panel& Panel8;
  ui::TXiButton XiButton2;

  void xCloseClick();
  void XiButton2Click();

 protected:
  void formActivate() override;
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool formKeyDown(WPARAM key) override;

 private:
  ui::ProgramActivation activation_;
  HWND lastFocus_ = nullptr;
};

// The display devices and their current modes as the system reports them.
info::DisplaySystem systemDisplays();
