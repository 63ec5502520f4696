#pragma once
// "Move freely while held": four switches that act as one choice of key.

#include <functional>

#include "chrome/BtChkBox.h"
#include "lock/FreeKey.h"
#include "ui/Control.h"

class FreeKeyBoxes {
 public:
  // `place` gives each key's box its bounds in `parent`.
  FreeKeyBoxes(ui::Control& parent, const std::function<ui::Bounds(lock::FreeKey)>& place);

  chrome::TBitCheckBox& box(lock::FreeKey key);
  // Checks the box of `key` alone.
  void select(lock::FreeKey key);
  lock::FreeKey checked();

 private:
  chrome::TBitCheckBox none_;
  chrome::TBitCheckBox ctrl_;
  chrome::TBitCheckBox shift_;
  chrome::TBitCheckBox alt_;
};
