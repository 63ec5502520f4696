#include "ui/ToolTip.h"

#include <commctrl.h>

#include "ui/WideText.h"

namespace ui {

namespace {

// The tool of one control: the control itself, by its handle.
TTTOOLINFOW toolOf(HWND control) noexcept {
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V1_SIZE;
  tool.hwnd = control;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  return tool;
}

}  // namespace

bool ToolTip::has(HWND control) const noexcept {
  TTTOOLINFOW tool = toolOf(control);
  return window_ && SendMessageW(window_.get(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The tip copies the text it is given.
void ToolTip::setText(HWND control, const std::string& text, int maxWidth) {
  text_ = text;
  std::wstring units = wide(text);
  TTTOOLINFOW tool = toolOf(control);
  tool.lpszText = units.data();
  if (has(control)) {
    SendMessageW(window_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  // The tip watches the control's own mouse messages.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  add(tool, maxWidth);
}

// An area tool keeps the control's handle as its number, without
// TTF_IDISHWND: has() and remove() find it as they find a whole-control one.
void ToolTip::setAreaText(HWND control, const RECT& area, const std::string& text) {
  text_ = text;
  std::wstring units = wide(text);
  TTTOOLINFOW tool = toolOf(control);
  tool.lpszText = units.data();
  tool.rect = area;
  if (has(control)) {
    SendMessageW(window_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(window_.get(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  tool.uFlags = TTF_SUBCLASS;
  add(tool, 0);
}

void ToolTip::add(TTTOOLINFOW& tool, int maxWidth) {
  if (!window_) {
    const DWORD style = WS_POPUP | TTS_ALWAYSTIP | (ampersands_ == Ampersands::shown ? TTS_NOPREFIX : 0);
    window_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, tool.hwnd, nullptr, GetModuleHandleW(nullptr),
                                  nullptr));
    if (maxWidth > 0) SendMessageW(window_.get(), TTM_SETMAXTIPWIDTH, 0, maxWidth);
  }
  if (!window_) return;
  SendMessageW(window_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ToolTip::remove(HWND control) noexcept {
  if (!window_) return;
  TTTOOLINFOW tool = toolOf(control);
  SendMessageW(window_.get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ToolTip::setActive(bool active) noexcept {
  if (window_) SendMessageW(window_.get(), TTM_ACTIVATE, active ? TRUE : FALSE, 0);
}

}  // namespace ui
