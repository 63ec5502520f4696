#include "ui/ToolTip.h"

#include <commctrl.h>

namespace ui {

void ToolTip::setText(HWND control, const std::string& text, int maxWidth) {
  text_ = text;
  TTTOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V1_SIZE;
  tool.hwnd = control;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text_.data();
  if (window_) {
    SendMessageA(window_.get(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  window_.reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, control, nullptr,
                                GetModuleHandleA(nullptr), nullptr));
  if (maxWidth > 0) SendMessageA(window_.get(), TTM_SETMAXTIPWIDTH, 0, maxWidth);
  // The tip watches the control's own mouse messages.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  SendMessageA(window_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void ToolTip::setActive(bool active) noexcept {
  if (window_) SendMessageA(window_.get(), TTM_ACTIVATE, active ? TRUE : FALSE, 0);
}

}  // namespace ui
