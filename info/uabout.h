#pragma once
// The about box: the product, the version of the running executable and the
// two links, home page and support mail. Shown modally; every activation
// puts it back in the middle of the first monitor.

#include <string>

#include "chrome/Frame.h"
#include "chrome/RGPanel.h"
#include "chrome/ltisk.h"
#include "ui/Form.h"
#include "ui/IconImage.h"
#include "ui/StyledLabel.h"
#include "ui/XiButton.h"

class Tfabout : public ui::Form {
 public:
  Tfabout();

  chrome::Frame frame;
  chrome::TRGPanel& TopPanel;
  ui::TXiButton& xClose;
  chrome::TRGPanel RGPanel1;
  ui::IconImage Image1;
  chrome::TLTISk LTISk1;
  chrome::TLTISk Label2;
  ui::StyledLabel Label3;
  ui::StyledLabel Label1;
  chrome::TLTISk LTISk3;
  ui::StyledLabel Label4;
  ui::StyledLabel Label5;
  chrome::TLTISk LTISk2;
  ui::TXiButton xiOK;

  void LTISk3Click();
  void Label5Click();

 protected:
  void formActivate() override;
};

// The file version of the executable at `path`, all four parts; empty when
// the file carries no version information.
std::string FileVersionText(const std::string& path);
