#pragma once
// The lock-area settings window: shows the lock's choice and edits it. The
// four mode boxes, the user rectangle's coordinates, the window lock's
// target and options; OK confirms the choice, and every close saves what
// the window shows.

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chrome/BtChkBox.h"
#include "chrome/Frame.h"
#include "lock/LockChoice.h"
#include "lock/LockHost.h"
#include "settings/SettingsLogic.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Panel.h"
#include "ui/ProgramActivation.h"
#include "ui/Timer.h"
#include "ui/UpDown.h"
#include "ui/XiButton.h"

class Tfmain : public ui::Form, public lock::ChoicePrompt {
 public:
  Tfmain();
  ~Tfmain() override;

  void FormCreate();
  // Creation told the user that the settings file failed it; the windows
  // created after it need not say so again.
  bool settingsFileReported() const noexcept { return settingsFileReported_; }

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
  // Beside RB2 with three monitors or more: the monitor that box means.
  // Made right after it, so it follows it in the tab order.
  ui::ComboBox cbSecondMonitor;
  ui::Panel Panel9;
  chrome::TBitCheckBox RB3;
  ui::Edit Edit1;
  ui::TXiButton xselect;
  // The window lock's options, as the lock's choice describes them.
  chrome::TBitCheckBox cbFront;     // "Only while it is in front"
  chrome::TBitCheckBox cbRemember;  // "Remember the program"
  chrome::TBitCheckBox cbMonitor;   // "Lock to its monitor"
  chrome::TBitCheckBox cbClient;    // "Inside the window only"
  ui::TXiButton XiButton2;
  ui::Timer Timer1{250, true};

  void RB0Click();
  void RB1Click();
  void RB2Click();
  void RB3Click();
  void cbSecondMonitorChange(int index);
  void XiButton2Click();
  void XiButton1Click();
  void xselectClick();
  void xCloseClick();
  void Timer1Timer();
  void XiButton7Click();
  void cbRememberClick();

  // The mode whose box is checked (the highest if several are), or nothing.
  std::optional<int32_t> checkedMode() const;
  // Makes `mode` the choice's mode and checks its box alone, or no box;
  // the confirmed flag stays as it is.
  void checkMode(std::optional<int32_t> mode);
  const std::string& rememberedProgram() const;

  // Takes the picker's answer: the steps of "Select application" after the
  // picker has closed.
  void applyPickedWindow(bool pickMade, HWND pickedWindow);

 protected:
  void formActivate() override;
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool formCloseQuery() override;
  void formClose() override;

 private:
  // A label, its field and the field's arrows: one edge of the user
  // rectangle.
  struct EdgeRow {
    ui::Edit& field;
    ui::UpDown& arrows;
    int32_t UserRect::*edge;
  };
  std::array<EdgeRow, 4> edgeRows();
  std::array<chrome::TBitCheckBox*, lock::kModeCount> modeBoxes();
  // The mode boxes and the window lock's four options.
  static constexpr std::size_t kBoxCount = lock::kModeCount + 4;
  std::array<chrome::TBitCheckBox*, kBoxCount> allBoxes();

  // What the lock engine asks of this window.
  bool choosing() const override { return visible(); }
  void askToChoose() override { show(); }

  void showChoice(lock::ChoiceChange change);
  void showOptions();
  void showModeBoxes();
  void showSecondMonitorChoices();
  void showSecondMonitor();
  void showFields(const UserRect& rect);
  void describeTarget();
  void selectBox(chrome::TBitCheckBox& box);
  void takeModeFromBoxes();
  UserRect fieldsRect();
  void takePositionsAsUserRect();
  void arrowClicked(const EdgeRow& row);

  // The drop-down's items as last shown, in its order.
  std::vector<settings::MonitorChoice> monitorChoices_;
  bool creating_ = false;
  bool settingsFileReported_ = false;
  ui::ShownActivation activation_;
};
