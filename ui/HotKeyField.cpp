/*
 * Wraps the common controls' hot key window: rules and values travel as HKM_ messages, and focus
 * changes reach an optional callback before the base class handles them.
 */
#include "ui/HotKeyField.h"

#include <commctrl.h>

namespace ui {

HotKeyField::HotKeyField(Control& parent, const Bounds& bounds) : Control(&parent) {
  // Creation needs this window class already registered by the common controls library.
  createSystemWindow("msctls_hotkey32", WS_VISIBLE | WS_TABSTOP, WS_EX_CLIENTEDGE, bounds);
}

void HotKeyField::setRules(WORD invalidCombinations, WORD completion) {
  SendMessageW(handle(), HKM_SETRULES, invalidCombinations, MAKELPARAM(completion, 0));
}

std::uint16_t HotKeyField::value() const {
  // Ctrl+A reads as 0x0241: HOTKEYF_CONTROL above the key code.
  return static_cast<std::uint16_t>(SendMessageW(handle(), HKM_GETHOTKEY, 0, 0) & 0xFFFF);
}

void HotKeyField::setValue(std::uint16_t value) { SendMessageW(handle(), HKM_SETHOTKEY, value, 0); }

LRESULT HotKeyField::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Tested first because calling an empty std::function throws.
  if (onFocusChange && message == WM_SETFOCUS) onFocusChange(true, nullptr);
  if (onFocusChange && message == WM_KILLFOCUS) onFocusChange(false, reinterpret_cast<HWND>(wParam));
  return Control::handleMessage(message, wParam, lParam);
}

}  // namespace ui
