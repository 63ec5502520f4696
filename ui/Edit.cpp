#include "ui/Edit.h"

#include <commctrl.h>

namespace ui {

Edit::Edit(Control& parent, const Bounds& bounds, const std::string& text, const EditOptions& options)
    : Control(&parent) {
  setColor(options.color);
  brush_.reset(CreateSolidBrush(options.color));
  DWORD style = WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
  if (options.readOnly) style |= ES_READONLY;
  if (options.flat) style |= WS_BORDER;
  createSystemWindow(WC_EDITA, style, options.flat ? 0 : WS_EX_CLIENTEDGE, bounds, text);
}

void Edit::setHint(const std::string& hint) {
  hint_ = hint;
  if (!tooltip_) {
    tooltip_.reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, handle(), nullptr,
                                   GetModuleHandleA(nullptr), nullptr));
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = handle();
    tool.uId = reinterpret_cast<UINT_PTR>(handle());
    tool.lpszText = hint_.data();
    SendMessageA(tooltip_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  TTTOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V1_SIZE;
  tool.hwnd = handle();
  tool.uId = reinterpret_cast<UINT_PTR>(handle());
  tool.lpszText = hint_.data();
  SendMessageA(tooltip_.get(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

LRESULT Edit::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR && onKeyPress && !onKeyPress(static_cast<char>(wParam))) return 0;
  return Control::handleMessage(message, wParam, lParam);
}

// Read-only edits ask with WM_CTLCOLORSTATIC, writable ones with
// WM_CTLCOLOREDIT; both get the edit's own colour.
std::optional<LRESULT> Edit::reflected(UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return std::nullopt;
  auto dc = reinterpret_cast<HDC>(wParam);
  SetBkColor(dc, color());
  SetTextColor(dc, kBlack);
  return reinterpret_cast<LRESULT>(brush_.get());
}

}  // namespace ui
