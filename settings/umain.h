#pragma once
// The lock-area settings window: the four mode boxes whose checks the lock
// engine follows, the user rectangle's coordinates, and OK, which confirms
// the choice.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "chrome/BtChkBox.h"
#include "chrome/Frame.h"
#include "lock/LockHost.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Handles.h"
#include "ui/Panel.h"
#include "ui/ProgramActivation.h"
#include "ui/Timer.h"
#include "ui/UpDown.h"
#include "ui/XiButton.h"

class Tfmain : public ui::Form, public lock::ModeChooser {
 public:
  Tfmain();
  ~Tfmain() override;

  void FormCreate();
  // Creation told the user that the settings file failed it; the windows
  // created after it need not say so again.
  bool settingsFileReported() const noexcept { return settingsFileReported_; }
  // False while what this window holds is neither read nor chosen: saving it
  // would put defaults over the user's stored settings.
  bool choiceKnown() const noexcept { return choiceKnown_; }

  chrome::Frame frame;
  ui::Panel& TopPanel;
  ui::TXiButton& xClose;
  ui::Panel& Panel2;
  chrome::TBitCheckBox RB0;
  ui::Label Label2;
  ui::Edit e1;
  ui::UpDown ud1;
  ui::Label Label3;
  ui::Edit e2;
  ui::UpDown UD2;
  ui::Label Label4;
  ui::Edit e3;
  ui::UpDown UD3;
  ui::Label Label5;
  ui::Edit e4;
  ui::UpDown UD4;
  ui::TXiButton XiButton3;
  ui::Panel Panel7;
  chrome::TBitCheckBox RB1;
  chrome::TBitCheckBox RB2;
  ui::Panel Panel9;
  chrome::TBitCheckBox RB3;
  ui::Edit Edit1;
  ui::TXiButton xselect;
  // "Only while it is in front": in window mode, the pointer goes free while
  // another program's window is in front.
  chrome::TBitCheckBox cbFront;
  // "Remember the program": the window lock holds the target's program,
  // found again whenever one of its windows shows, also after a restart.
  chrome::TBitCheckBox cbRemember;
  // "Lock to its monitor": the whole monitor that shows most of the target.
  chrome::TBitCheckBox cbMonitor;
  ui::TXiButton XiButton2;
  ui::Timer Timer1{250, true};

  void RB0Click();
  void RB1Click();
  void RB2Click();
  void RB3Click();
  void ud1Click();
  void UD2Click();
  void UD3Click();
  void UD4Click();
  void XiButton2Click();
  void XiButton1Click();
  void xselectClick();
  void xCloseClick();
  void Timer1Timer();
  void XiButton7Click();
  void cbRememberClick();

  // The mode whose box is checked (the highest if several are), or nothing.
  std::optional<int32_t> checkedMode() const override;
  // Checks the box of `mode` alone, or no box; raises no click, so the
  // confirmed flag stays as it is.
  void checkMode(std::optional<int32_t> mode);
  bool onlyInFront() const override { return cbFront.checked(); }
  const std::string& rememberedProgram() const override { return rememberedProgram_; }
  bool lockToMonitor() const override { return cbMonitor.checked(); }
  // Whether the box of `mode` is offered (monitor 2's only with two monitors).
  bool modeOffered(int32_t mode) const;
  // Makes `mode` the lock's mode, takes its rectangle, closes this window and
  // saves, as its OK button does; the lock stays on or off. Refused, changing
  // nothing, for monitor 2 without a second monitor and for the window mode
  // with neither a chosen window nor a remembered program.
  bool chooseMode(int32_t mode);

  // Takes the picker's answer: the steps of "Select application" after the
  // picker has closed.
  void applyPickedWindow(bool pickMade, HWND pickedWindow);
  // Sizes a bitmap to all monitors' width and the primary screen's height and
  // copies the desktop into it.
  ui::UniqueBitmap GrabScreen();

 protected:
  void formActivate() override;
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool formCloseQuery() override;
  void formClose() override;

 private:
  // What the lock engine asks of this window.
  bool choosing() const override { return visible(); }
  void askToChoose() override { show(); }
  void forgetTarget() override;
  void targetFound() override { describeTarget(); }
  void describeTarget();
  bool rememberTargetProgram();
  void showLockTip();

  void selectBox(chrome::TBitCheckBox& box);
  void takePositionsAsUserRect();
  void loadStoredSettings();
  void saveSettings();

  std::string rememberedProgram_;
  bool creating_ = false;
  // Whether the mode and area here are the stored ones or the user's: not
  // after a settings file that could not be read, until the user closes
  // this window.
  bool choiceKnown_ = true;
  bool settingsFileReported_ = false;
  ui::ShownActivation activation_;
};
