#pragma once
// The picture of a picker tile: shows its picture centred, neither stretched
// nor scaled, on white, with the hand-point cursor; a click anywhere on it
// counts, also outside the picture's pixels.

#include <windows.h>

#include <functional>

#include "picker/PickerLogic.h"
#include "ui/Control.h"
#include "ui/Handles.h"

class TileImage : public ui::Control {
 public:
  explicit TileImage(ui::Control& parent);

  void setPicture(const picker::Picture24& picture);
  SIZE pictureSize() const noexcept { return pictureSize_; }

  HWND window = nullptr;  // the tile's window, once its picture is there
  std::function<void()> onClick;

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void paint(HDC dc, const RECT& client) override;

 private:
  ui::UniqueBitmap picture_;
  SIZE pictureSize_{0, 0};
  bool down_ = false;
};
