#pragma once
// The Programs window: the list of programs, each with a lock of its own,
// shown and edited. It edits a copy of the rows; OK makes the copy the
// list and saves it, Cancel and Escape drop it.

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "chrome/BtChkBox.h"
#include "chrome/Frame.h"
#include "programs/ProgramRows.h"
#include "ui/AccessibleParts.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/Handles.h"
#include "ui/ListView.h"
#include "ui/Panel.h"
#include "ui/XiButton.h"

class TfPrograms : public ui::Form, private ui::AccessibleSource {
 public:
  TfPrograms();
  ~TfPrograms() override;

  // The tray's "Programs...": shows the list as it stands, or brings the
  // open window forward with the user's edits kept.
  void open();

  chrome::Frame frame;
  ui::Label Label1;
  ui::ListView lvPrograms;
  ui::ComboBox cbLock;  // the selected row's lock, over its Lock cell
  ui::TXiButton xDraw;  // "Draw...", beside it for a drawn area
  // "Inside the window only", beside it for a row held to its window.
  chrome::TBitCheckBox cbClient;
  ui::TXiButton xAddWindow;
  ui::TXiButton xAddFile;
  ui::TXiButton xRemove;
  ui::TXiButton xOK;
  ui::TXiButton xCancel;

  void xAddWindowClick();
  void xAddFileClick();
  void xRemoveClick();
  void xDrawClick();
  void xOKClick();
  void xCancelClick();

  // The steps after the picker or the file dialog answered: the program
  // of `picked` (or the file) added, or its row selected.
  void addPickedWindow(HWND picked);
  void addProgramFile(const std::string& path);

  const programs::ProgramRowsEdit& edits() const noexcept { return edit_; }
  std::optional<std::size_t> selectedRow() const noexcept { return lvPrograms.selectedRow(); }
  void selectRow(std::size_t row);
  void setRowLock(std::size_t row, lock::ProgramLock lock);
  void setRowClient(std::size_t row, bool on);

 protected:
  void formActivate() override;
  bool formKeyDown(WPARAM key) override;
  void dpiChanged() override { showRows(); }

 private:
  // A screen reader reads each row as one line: name, folder, lock, state.
  LONG accessibleRole() const override;
  std::string accessibleName() const override;
  LONG partCount() const override;
  ui::AccessiblePart part(LONG id) const override;
  void doDefaultAction(LONG id) override;

  void add(const std::string& path);
  void showRows();
  void showRow(std::size_t row);
  void makePictures();
  void placeRowControls();
  void showLockChoices(lock::ProgramLock own);
  std::optional<std::size_t> heldRow() const;
  void moveFocus(bool backwards);
  void tell(const std::string& text) const;
  std::optional<std::string> askForProgramFile() const;

  programs::ProgramRowsEdit edit_;
  // The locks the row's list offers, in its order, and the number of
  // monitors they were chosen for; emptied when another row is selected.
  std::vector<lock::ProgramLock> lockChoices_;
  std::size_t lockChoicesMonitors_ = 0;
  ui::UniqueImageList pictures_;
};
