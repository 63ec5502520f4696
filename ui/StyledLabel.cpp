/*
 * Keeps the label's window exactly as large as its text. A new caption or DPI leads to
 * fitToText(), which measures with font_ and moves the window, so the font has to be made before
 * each fit. Alignment lives in the window's position alone, and painting starts at the left edge.
 */
#include "ui/StyledLabel.h"

#include "ui/TextMeasure.h"
#include "ui/WideText.h"

namespace ui {

StyledLabel::StyledLabel(Control& parent, const Bounds& bounds, const std::string& text, const LabelStyle& style,
                         const char* className)
    : ClickableControl(&parent), style_(style) {
  font_ = makeFont(style.font, dpi());
  createOwnWindow(className, WS_CHILD | WS_VISIBLE, 0, bounds, text);
  fitToText();
}

void StyledLabel::setCaption(const std::string& text) {
  setText(text);
  fitToText();
}

// A right-aligned label grows to the left and a centred one to both sides,
// so a changed text stays lined up with what the design put next to it.
void StyledLabel::fitToText() {
  const SIZE size = lineExtent(handle(), font_.get(), text());
  Bounds b = bounds();
  // With left 10, width 100 and a text 60 wide, right alignment moves left to 50, keeping the edge
  // at 110; centring moves it to 30.
  if (style_.align == TextAlign::right) b.left += b.width - size.cx;
  if (style_.align == TextAlign::center) b.left += (b.width - size.cx) / 2;
  SetWindowPos(handle(), nullptr, b.left, b.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  invalidate();
}

void StyledLabel::dpiChanged() {
  font_ = makeFont(style_.font, dpi());
  fitToText();
}

LRESULT StyledLabel::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The low word of lParam is the hit-test code. Returning TRUE stops further processing, which
  // could set another cursor.
  if (message == WM_SETCURSOR && style_.link && LOWORD(lParam) == HTCLIENT) {
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    return TRUE;
  }
  if (const auto handled = trackPress(message, lParam)) return *handled;
  return Control::handleMessage(message, wParam, lParam);
}

void StyledLabel::paint(HDC dc, const RECT& client) {
  // Filled with the parent's colour, so the label blends into what it lies on.
  fillRect(dc, client, parent() ? parent()->color() : color());
  SelectedObject selectFont(dc, font_.get());
  SetTextColor(dc, style_.textColor);
  SetBkMode(dc, TRANSPARENT);
  const std::wstring caption = wide(text());
  RECT area = client;
  // DT_SINGLELINE and DT_NOPREFIX match how lineExtent() measured the text; an ampersand taken as
  // a prefix would make it narrower than its window.
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &area,
            DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace ui
