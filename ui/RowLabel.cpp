/*
 * Paints a label whose colour and tool tip both depend on one stored reason: while it is not
 * empty, the label counts as marked.
 */
#include "ui/RowLabel.h"

#include "ui/Colors.h"

namespace ui {

namespace {
constexpr COLORREF kMarkColor = RGB(0xD0, 0x00, 0x00);
constexpr int kTipWidth = 320;
}  // namespace

RowLabel::RowLabel(Control& parent, int left, int top, const std::string& text, TextAlign align)
    : Label(parent, left, top, text, align), align_(align) {}

COLORREF RowLabel::textColor() const noexcept { return marked() ? kMarkColor : kBlack; }

void RowLabel::setMark(const std::string& reason) {
  // Stored first, because marked() and the repaint read it.
  reason_ = reason;
  reasonTip_.setText(handle(), reason_, scale(kTipWidth));
  reasonTip_.setActive(marked());
  invalidate();
}

void RowLabel::paint(HDC dc, const RECT& client) {
  fillRect(dc, client, parent() ? parent()->color() : color());
  drawSingleLine(dc, text(), client, align_, textColor());
}

}  // namespace ui
