#include "ui/ToolTip.h"

#include <commctrl.h>

namespace ui {

namespace {

// The tool of one control: the control itself, by its handle.
TTTOOLINFOA toolOf(HWND control) noexcept {
  TTTOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V1_SIZE;
  tool.hwnd = control;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  return tool;
}

}  // namespace

bool ToolTip::has(HWND control) const noexcept {
  TTTOOLINFOA tool = toolOf(control);
  return window_ && SendMessageA(window_.get(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool));
}

// The tip copies the text it is given.
void ToolTip::setText(HWND control, const std::string& text, int maxWidth) {
  text_ = text;
  TTTOOLINFOA tool = toolOf(control);
  tool.lpszText = text_.data();
  if (has(control)) {
    SendMessageA(window_.get(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  if (!window_) {
    const DWORD style = WS_POPUP | TTS_ALWAYSTIP | (ampersands_ == Ampersands::shown ? TTS_NOPREFIX : 0);
    window_.reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, control, nullptr, GetModuleHandleA(nullptr), nullptr));
    if (maxWidth > 0) SendMessageA(window_.get(), TTM_SETMAXTIPWIDTH, 0, maxWidth);
  }
  if (!window_) return;
  // The tip watches the control's own mouse messages.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  SendMessageA(window_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void ToolTip::remove(HWND control) noexcept {
  if (!window_) return;
  TTTOOLINFOA tool = toolOf(control);
  SendMessageA(window_.get(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void ToolTip::setActive(bool active) noexcept {
  if (window_) SendMessageA(window_.get(), TTM_ACTIVATE, active ? TRUE : FALSE, 0);
}

}  // namespace ui
