#include "ui/Memo.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/Edit.h"
#include "ui/Fonts.h"
#include "ui/WideText.h"

namespace ui {

Memo::Memo(Control& parent, const Bounds& bounds, const MemoOptions& options)
    : Control(&parent), fontPixelHeight_(options.fontPixelHeight), textMargins_(options.textMargins) {
  setColor(options.color);
  brush_.reset(CreateSolidBrush(options.color));
  DWORD style = WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  if (options.visible) style |= WS_VISIBLE;
  if (options.readOnly) style |= ES_READONLY;
  if (options.verticalScrollBar) style |= WS_VSCROLL;
  createSystemWindow("Edit", style, options.border ? WS_EX_CLIENTEDGE : 0, bounds);
  takeFont();
}

void Memo::takeFont() {
  if (fontPixelHeight_ > 0) {
    font_ = makeFont({.pixelHeight = fontPixelHeight_}, dpi());
    SendMessageW(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  }
  // After the font, which sets margins of its own (the system's margins
  // follow the font's size, so they scale with it).
  if (!textMargins_) SendMessageW(handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

void Memo::dpiChanged() { takeFont(); }

void Memo::clear() { setText({}); }

void Memo::addLine(const std::string& line) { addLines({line}); }

// Appending at the end through the selection keeps what is there and leaves
// the caret after the new text, as typing would.
void Memo::addLines(const std::vector<std::string>& lines) {
  std::string added;
  for (const std::string& line : lines) added += line + "\r\n";
  const std::wstring units = wide(added);
  const auto end = static_cast<WPARAM>(GetWindowTextLengthW(handle()));
  SendMessageW(handle(), EM_SETSEL, end, static_cast<LPARAM>(end));
  SendMessageW(handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(units.c_str()));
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

// EM_GETLINE wants the buffer's size in its first word. The empty line after
// the last line end is not a line of the text.
std::vector<std::string> Memo::displayedLines() const {
  std::vector<std::string> result;
  const auto count = static_cast<int>(SendMessageW(handle(), EM_GETLINECOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const auto start = SendMessageW(handle(), EM_LINEINDEX, static_cast<WPARAM>(i), 0);
    const auto length = static_cast<std::size_t>(SendMessageW(handle(), EM_LINELENGTH, static_cast<WPARAM>(start), 0));
    std::wstring line(std::max<std::size_t>(length, 1), L'\0');
    *reinterpret_cast<WORD*>(line.data()) = static_cast<WORD>(line.size());
    const auto copied = static_cast<std::size_t>(
        SendMessageW(handle(), EM_GETLINE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line.data())));
    line.resize(std::min(copied, length));
    result.push_back(narrow(line));
  }
  if (!result.empty() && result.back().empty()) result.pop_back();
  return result;
}

std::optional<LRESULT> Memo::reflected(UINT message, WPARAM wParam, LPARAM) {
  return answerEditColour(message, wParam, color(), brush_.get());
}

}  // namespace ui
