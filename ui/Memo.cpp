#include "ui/Memo.h"

#include <commctrl.h>

namespace ui {

Memo::Memo(Control& parent, const Bounds& bounds, const MemoOptions& options) : Control(&parent) {
  setColor(options.color);
  brush_.reset(CreateSolidBrush(options.color));
  DWORD style = WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  if (options.readOnly) style |= ES_READONLY;
  if (options.verticalScrollBar) style |= WS_VSCROLL;
  createSystemWindow(WC_EDITA, style, options.border ? WS_EX_CLIENTEDGE : 0, bounds);
}

void Memo::clear() { setText({}); }

// Appending at the end through the selection keeps what is there and leaves
// the caret after the new text, as typing would.
void Memo::addLines(const std::vector<std::string>& lines) {
  std::string added;
  for (const std::string& line : lines) added += line + "\r\n";
  const auto end = static_cast<WPARAM>(GetWindowTextLengthA(handle()));
  SendMessageA(handle(), EM_SETSEL, end, static_cast<LPARAM>(end));
  SendMessageA(handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
}

// The break after the last line opens no line of its own.
std::vector<std::string> Memo::lines() const {
  const std::string all = text();
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start < all.size()) {
    const std::size_t end = all.find("\r\n", start);
    if (end == std::string::npos) {
      result.push_back(all.substr(start));
      break;
    }
    result.push_back(all.substr(start, end - start));
    start = end + 2;
  }
  return result;
}

// A read-only edit asks with WM_CTLCOLORSTATIC, a writable one with
// WM_CTLCOLOREDIT; both paint in the memo's own colour.
std::optional<LRESULT> Memo::reflected(UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return std::nullopt;
  auto dc = reinterpret_cast<HDC>(wParam);
  SetBkColor(dc, color());
  SetTextColor(dc, RGB(0, 0, 0));
  return reinterpret_cast<LRESULT>(brush_.get());
}

}  // namespace ui
