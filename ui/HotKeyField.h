#pragma once
// The system's hot key entry control: the user presses a combination and the
// field shows it.

#include <cstdint>
#include <functional>

#include "ui/Control.h"

namespace ui {

class HotKeyField : public Control {
 public:
  HotKeyField(Control& parent, const Bounds& bounds);

  // Combinations the field does not accept as typed (HKCOMB_ flags) and the
  // modifiers (HOTKEYF_ flags) it adds to them instead.
  void setRules(WORD invalidCombinations, WORD completion);

  // Virtual key in the low byte, HOTKEYF_ flags in the high byte.
  std::uint16_t value() const;
  void setValue(std::uint16_t value);

  // The field takes the keyboard focus (true) or gives it to `next` (false;
  // null when no window of this thread takes it).
  std::function<void(bool focused, HWND next)> onFocusChange;

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace ui
