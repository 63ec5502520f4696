#pragma once
// Up-down arrows bound to an edit box: the position is written into the edit
// as decimal text and read back from it. Positions are 16-bit.

#include <cstdint>
#include <functional>

#include "ui/Control.h"

namespace ui {

class Edit;

enum class UpDownDirection { up, down };

class UpDown : public Control {
 public:
  // Placed right of its buddy, as tall as the buddy.
  UpDown(Control& parent, Edit& buddy, int16_t minimum, int16_t maximum, int16_t position);

  int16_t position() const;
  void setPosition(int16_t position);

  // Runs after the position has changed by an arrow click or key.
  std::function<void(UpDownDirection)> onClick;

 protected:
  std::optional<LRESULT> reflected(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  UpDownDirection lastDirection_ = UpDownDirection::up;
};

}  // namespace ui
