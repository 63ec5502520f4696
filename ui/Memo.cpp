#include "ui/Memo.h"

#include <algorithm>

namespace ui {

Memo::Memo(Control& parent, const Bounds& bounds, int fontPixelHeight) : Control(&parent) {
  createSystemWindow("EDIT", ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, WS_EX_CLIENTEDGE, bounds);
  font_.reset(CreateFontA(-fontPixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                          "MS Sans Serif"));
  SendMessageA(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
}

void Memo::clear() { SetWindowTextA(handle(), ""); }

void Memo::addLine(const std::string& line) {
  const int end = GetWindowTextLengthA(handle());
  SendMessageA(handle(), EM_SETSEL, end, end);
  const std::string text = line + "\r\n";
  SendMessageA(handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

// The empty line after the last line end is not a line of the text.
std::vector<std::string> Memo::lines() const {
  std::vector<std::string> result;
  const auto count = static_cast<int>(SendMessageA(handle(), EM_GETLINECOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const auto start = SendMessageA(handle(), EM_LINEINDEX, static_cast<WPARAM>(i), 0);
    const auto length = static_cast<std::size_t>(SendMessageA(handle(), EM_LINELENGTH, static_cast<WPARAM>(start), 0));
    std::string line(std::max<std::size_t>(length, sizeof(WORD)), '\0');
    *reinterpret_cast<WORD*>(line.data()) = static_cast<WORD>(line.size());
    const auto copied = static_cast<std::size_t>(
        SendMessageA(handle(), EM_GETLINE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line.data())));
    line.resize(std::min(copied, length));
    result.push_back(line);
  }
  if (!result.empty() && result.back().empty()) result.pop_back();
  return result;
}

}  // namespace ui
