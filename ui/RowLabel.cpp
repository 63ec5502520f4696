#include "ui/RowLabel.h"

#include <commctrl.h>

#include "ui/Colors.h"

namespace ui {

namespace {
constexpr COLORREF kMarkColor = RGB(0xD0, 0x00, 0x00);
}

RowLabel::RowLabel(Control& parent, int left, int top, const std::string& text, TextAlign align)
    : Label(parent, left, top, text, align), align_(align) {}

COLORREF RowLabel::textColor() const noexcept { return marked() ? kMarkColor : kBlack; }

void RowLabel::setMark(const std::string& reason) {
  reason_ = reason;
  if (!tooltip_) {
    tooltip_.reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, handle(), nullptr,
                                   GetModuleHandleA(nullptr), nullptr));
    SendMessageA(tooltip_.get(), TTM_SETMAXTIPWIDTH, 0, 320);
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = handle();
    tool.uId = reinterpret_cast<UINT_PTR>(handle());
    tool.lpszText = reason_.data();
    SendMessageA(tooltip_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  } else {
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = handle();
    tool.uId = reinterpret_cast<UINT_PTR>(handle());
    tool.lpszText = reason_.data();
    SendMessageA(tooltip_.get(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
  }
  SendMessageA(tooltip_.get(), TTM_ACTIVATE, marked() ? TRUE : FALSE, 0);
  invalidate();
}

void RowLabel::paint(HDC dc, const RECT& client) {
  fillRect(dc, client, parent() ? parent()->color() : color());
  drawSingleLine(dc, text(), client, align_, textColor());
}

}  // namespace ui
