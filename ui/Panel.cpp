/*
 * Draws coloured boxes, one-pixel lines and one-line captions with GDI, through three free helpers
 * that the paint methods share. A panel's setters store a value and invalidate, so a change shows
 * at the next paint. A label instead keeps its window as large as its text, so it measures again
 * whenever its caption changes.
 */
#include "ui/Panel.h"

#include "ui/TextMeasure.h"

#include <windowsx.h>

#include "ui/Handles.h"
#include "ui/WideText.h"

namespace ui {

void fillRect(HDC dc, const RECT& area, COLORREF color) {
  UniqueBrush brush(CreateSolidBrush(color));
  FillRect(dc, &area, brush.get());
}

void drawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF color) {
  UniquePen pen(CreatePen(PS_SOLID, 1, color));
  // The pen is declared before the selection and so destroyed after it, once the selection has
  // ended.
  SelectedObject select(dc, pen.get());
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void drawSingleLine(HDC dc, const std::string& text, RECT area, TextAlign align, COLORREF color) {
  const UINT horizontal = align == TextAlign::left ? DT_LEFT : align == TextAlign::right ? DT_RIGHT : DT_CENTER;
  SetTextColor(dc, color);
  SetBkMode(dc, TRANSPARENT);
  const std::wstring units = wide(text);
  // DT_VCENTER works only together with DT_SINGLELINE. DT_NOPREFIX keeps an ampersand as text:
  // without it "A&B" would show as AB with the B underlined.
  DrawTextW(dc, units.c_str(), static_cast<int>(units.size()), &area,
            horizontal | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

Panel::Panel(Control& parent, const Bounds& bounds, const std::string& caption, const char* className)
    : Control(&parent) {
  createOwnWindow(className, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, bounds, caption);
}

void Panel::setCaptionAlign(TextAlign align) {
  if (captionAlign_ == align) return;
  captionAlign_ = align;
  invalidate();
}

void Panel::setTextColor(COLORREF color) {
  textColor_ = color;
  invalidate();
}

void Panel::setBevel(Bevel bevel) {
  bevel_ = bevel;
  invalidate();
}

void Panel::setEdgeLines(const EdgeLines& lines) {
  lines_ = lines;
  invalidate();
}

void Panel::setSingleBorder(bool on) {
  singleBorder_ = on;
  invalidate();
}

LRESULT Panel::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Worked out for every message, but it is a point only for the mouse messages below.
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_LBUTTONDOWN:
      mouseDown(MouseButton::left, at);
      return 0;
    case WM_RBUTTONDOWN:
      mouseDown(MouseButton::right, at);
      return 0;
    case WM_MBUTTONDOWN:
      mouseDown(MouseButton::middle, at);
      return 0;
    default:
      return Control::handleMessage(message, wParam, lParam);
  }
}

void Panel::mouseDown(MouseButton button, POINT at) {
  if (onMouseDown) onMouseDown(button, at);
}

void Panel::paint(HDC dc, const RECT& client) {
  fillRect(dc, client, color());
  RECT inner = client;
  if (singleBorder_) {
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Border and bevel each take one pixel from every side of the caption's area: with both, a 100
    // by 20 panel leaves it 96 by 16.
    InflateRect(&inner, -1, -1);
  }
  if (bevel_ != Bevel::none) {
    DrawEdge(dc, &inner, bevel_ == Bevel::raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    InflateRect(&inner, -1, -1);
  }
  drawSingleLine(dc, text(), inner, captionAlign_, textColor_);
  // The edge lines use the whole client area and come last, so they cover border and bevel. With a
  // height of 20 the bottom line lies at y = 19, the last row inside.
  const int right = client.right - 1;
  const int bottom = client.bottom - 1;
  if (lines_.top) drawLine(dc, 0, 0, client.right, 0, *lines_.top);
  if (lines_.bottom) drawLine(dc, 0, bottom, client.right, bottom, *lines_.bottom);
  if (lines_.left) drawLine(dc, 0, 0, 0, client.bottom, *lines_.left);
  if (lines_.right) drawLine(dc, right, 0, right, client.bottom, *lines_.right);
}

Label::Label(Control& parent, int left, int top, const std::string& text, TextAlign align)
    : Control(&parent), align_(align) {
  // Created at 1 by 1 because measuring takes the window's handle; fitToText then sets the real
  // size.
  createOwnWindow("TLabel", WS_CHILD | WS_VISIBLE, 0, {left, top, 1, 1}, text);
  fitToText();
}

void Label::setCaption(const std::string& text) {
  setText(text);
  fitToText();
}

void Label::fitToText() {
  const SIZE size = lineExtent(handle(), font(), text());
  SetWindowPos(handle(), nullptr, left(), top(), size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Label::paint(HDC dc, const RECT& client) {
  fillRect(dc, client, parent() ? parent()->color() : color());
  drawSingleLine(dc, text(), client, align_, kBlack);
}

}  // namespace ui
