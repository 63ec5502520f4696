#pragma once
// The shortcuts dialog: six system-wide shortcuts, one per hot key action,
// assigned in hot key fields, and the key that lets the pointer out of the
// lock while held; saved with OK and printed as a list. Its six hot key
// components and their actions live for the whole run, whether the dialog is
// shown or not.

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "chrome/BtChkBox.h"
#include "chrome/Frame.h"
#include "hotkeys/FreeKeyBoxes.h"
#include "hotkeys/KeyNames.h"
#include "hotkeys/ShortcutActions.h"
#include "hotkeys/fisHotKey.h"
#include "lock/FreeKey.h"
#include "ui/Form.h"
#include "ui/HotKeyField.h"
#include "ui/Memo.h"
#include "ui/Panel.h"
#include "ui/RowLabel.h"
#include "ui/XiButton.h"

class TFHOT : public ui::Form {
 public:
  TFHOT();

  void FormCreate();

  chrome::Frame frame;
  ui::Panel& TopPanel;
  ui::TXiButton& xclose;
  ui::Panel& Panel4;
  ui::RowLabel Label11;
  ui::HotKeyField HotKey1;
  ui::RowLabel Label2;
  ui::HotKeyField HotKey2;
  ui::RowLabel Label1;
  ui::HotKeyField HotKey3;
  ui::RowLabel Label3;
  ui::HotKeyField HotKey4;
  ui::RowLabel LabelWindowInFront;
  ui::HotKeyField HotKey5;
  ui::RowLabel LabelMonitorUnderPointer;
  ui::HotKeyField HotKey6;
  ui::RowLabel LabelFreeKey;

 private:
  FreeKeyBoxes freeKeyBoxes_;

 public:
  chrome::TBitCheckBox& cbFreeNone;
  chrome::TBitCheckBox& cbFreeCtrl;
  chrome::TBitCheckBox& cbFreeShift;
  chrome::TBitCheckBox& cbFreeAlt;
  ui::TXiButton XiButton10;
  ui::TXiButton xb3;
  ui::TXiButton XiButton2;
  ui::TXiButton XiButton3;
  ui::TXiButton XiButton8;
  ui::TXiButton xcancel;
  ui::TXiButton XiButton7;
  ui::Memo Memo1;
  TfisHotKey fisHotKey1;
  TfisHotKey fisHotKey2;
  TfisHotKey fisHotKey3;
  TfisHotKey fisHotKey4;
  TfisHotKey fisHotKey5;
  TfisHotKey fisHotKey6;

  // Puts the stored shortcuts in effect for every row not yet read; a file
  // that cannot be read is reported unless `reportReadError` is false.
  void loadSettings(bool reportReadError = true);
  void XiButton7Click();
  void xcancelClick();
  void xcloseClick();
  void XiButton8Click();
  void PrintLines(const std::vector<std::string>& lines);
  void fisHotKey1HotKey(TfisHotKey& sender);
  void fisHotKey2HotKey(TfisHotKey& sender);
  void fisHotKey3HotKey(TfisHotKey& sender);
  void fisHotKey4HotKey(TfisHotKey& sender);
  void fisHotKey5HotKey(TfisHotKey& sender);
  void fisHotKey6HotKey(TfisHotKey& sender);

  // The 17 lines of the printed list, from the shortcuts and the free key in
  // effect.
  std::vector<std::string> shortcutListLines();
  // Marks the rows whose shortcut the system refused.
  void markRefusedRows();

  // "Move freely while held": the box of each key, and the key in effect.
  chrome::TBitCheckBox& freeKeyBox(lock::FreeKey key) { return freeKeyBoxes_.box(key); }
  lock::FreeKey freeKey() const noexcept { return freeKey_; }
  // Whether the six shortcuts are let go for the fields' typing.
  bool shortcutsSuspended() const noexcept { return fisHotKey1.suspended(); }

 protected:
  void formActivate() override;
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The labels end at one right edge, whatever their text measures.
  void dpiChanged() override { placeLabels(); }

 private:
  void placeLabels();
  struct Row {
    ui::RowLabel& label;
    ui::HotKeyField& field;
    TfisHotKey& component;
  };
  std::array<Row, shortcut::kActionCount> rows();
  void applyRow(Row& row);
  void saveShortcuts();
  bool everyRowKnown() const;
  void reportRefused();
  void applyFreeKey(lock::FreeKey key);
  void focusFirstField();
  void fieldFocusChanged(bool focused, HWND next);
  bool isField(HWND window);
  void suspendShortcuts(bool suspended);

  ShortcutActions actions_;
  // Rows whose shortcut in effect is the user's: read from the settings file
  // or set here with OK. The others could not be read yet.
  std::array<bool, shortcut::kActionCount> known_{};
  lock::FreeKey freeKey_ = lock::FreeKey::none;
  bool freeKeyKnown_ = false;
};
