#pragma once
// The picker's hand-over: the last enumeration's table, and the result of
// the last opening that the settings window reads after the modal call.

#include <windows.h>

#include <cstdint>
#include <memory>

#include "core/WindowTable.h"

struct PickerState {
  std::unique_ptr<picker::arDAta> WindowTable;
  int32_t WindowCount = 0;
  int32_t TileNumber = 0;
  int32_t PickMade = 0;
  HWND PickedWindow = nullptr;
};
