#include "hotkeys/FreeKeyBoxes.h"

// A click on the checked box, which unchecks it, checks it again; the boxes
// leave the focus where it was, so a shortcut field keeps its typing.
FreeKeyBoxes::FreeKeyBoxes(ui::Control& parent, const std::function<ui::Bounds(lock::FreeKey)>& place)
    : none_(parent, place(lock::FreeKey::none), lock::freeKeyText(lock::FreeKey::none)),
      ctrl_(parent, place(lock::FreeKey::ctrl), lock::freeKeyText(lock::FreeKey::ctrl)),
      shift_(parent, place(lock::FreeKey::shift), lock::freeKeyText(lock::FreeKey::shift)),
      alt_(parent, place(lock::FreeKey::alt), lock::freeKeyText(lock::FreeKey::alt)) {
  for (const lock::FreeKey key : lock::kFreeKeys) {
    box(key).onClick = [this, key] { select(key); };
    box(key).setKeepsOthersFocus(true);
  }
  select(lock::FreeKey::none);
}

chrome::TBitCheckBox& FreeKeyBoxes::box(lock::FreeKey key) {
  switch (key) {
    case lock::FreeKey::ctrl:
      return ctrl_;
    case lock::FreeKey::shift:
      return shift_;
    case lock::FreeKey::alt:
      return alt_;
    case lock::FreeKey::none:
      break;
  }
  return none_;
}

void FreeKeyBoxes::select(lock::FreeKey key) {
  for (const lock::FreeKey each : lock::kFreeKeys) box(each).setChecked(each == key);
}

lock::FreeKey FreeKeyBoxes::checked() {
  for (const lock::FreeKey key : lock::kFreeKeys)
    if (box(key).checked()) return key;
  return lock::FreeKey::none;
}
