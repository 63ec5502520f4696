/*
 * Turns mouse, Space and accelerator input into check box states and draws the matching bitmap
 * strip beside the caption. Input ends in setState(), which only stores the state and invalidates;
 * paint() later reads the state, the strip and the alignment afresh. Painting is not passive: it
 * can drop the keyboard focus, so each invalidate() may also cost the box its focus.
 * fittingWidth() and paint() gather the same metrics, one to size the box and the other to lay it
 * out.
 */
#include "chrome/BtChkBox.h"

#include "chrome/Colors.h"

#include "ui/Bitmap.h"
#include "ui/Panel.h"
#include "ui/SystemRect.h"
#include "ui/TextMeasure.h"
#include "ui/WideText.h"

namespace chrome {

namespace {
// Indexed by the numeric value of CheckState in setGlyph(), so the order here must follow that
// enum.
constexpr const char* kResourceNames[] = {"UNCHECKED", "CHECKED", "GRAYED"};
}  // namespace

TBitCheckBox::TBitCheckBox(ui::Control& parent, const ui::Bounds& bounds, const std::string& caption)
    : ui::ClickableControl(&parent) {
  setColor(parent.color());
  createOwnWindow("TBitCheckBox", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, bounds, caption);
  for (CheckState s : {CheckState::unchecked, CheckState::checked, CheckState::grayed}) setGlyph(s, nullptr);
}

void TBitCheckBox::setState(CheckState state) {
  // Leaving early on an unchanged state avoids a repaint, and with it the focus change a paint can
  // cause.
  if (state == state_) return;
  state_ = state;
  invalidate();
}

void TBitCheckBox::setAlignment(Justify alignment) {
  alignment_ = alignment;
  invalidate();
}

// Records whether the strip came from the resources, since dpiChanged() reloads only those and
// leaves a caller's bitmap as it was given. The image count and transparent colour are worked out
// again for each new strip.
void TBitCheckBox::setGlyph(CheckState state, HBITMAP strip) {
  Glyph& g = glyph(state);
  g.own = strip == nullptr;
  g.strip = strip ? ui::UniqueBitmap(strip) : ui::loadResourceBitmap(kResourceNames[static_cast<int>(state)], dpi());
  const SIZE size = ui::bitmapSize(g.strip.get());
  g.count = glyphCount(size.cx, size.cy, g.count);
  if (g.strip) g.transparent = ui::bottomLeftColor(g.strip.get());
  invalidate();
}

void TBitCheckBox::dpiChanged() {
  for (CheckState s : {CheckState::unchecked, CheckState::checked, CheckState::grayed})
    if (glyph(s).own) setGlyph(s, nullptr);
}

// Measures the strip of the current state only, so the result can differ between states whose
// strips differ in width. A strip 26 wide holding 2 images gives a glyph width of 13.
int TBitCheckBox::fittingWidth() const {
  const Glyph& g = glyph(state_);
  const std::string caption = text();
  CheckBoxMetrics m{};
  m.glyphWidth = ui::bitmapSize(g.strip.get()).cx / std::max(g.count, 1);
  m.textWidth = ui::lineExtent(handle(), font(), caption).cx;
  m.ampersandWidth = caption.find('&') != std::string::npos ? ui::lineExtent(handle(), font(), "&").cx : 0;
  m.dpi = dpi();
  return chrome::fittingWidth(m);
}

bool TBitCheckBox::canFocus() const noexcept { return showing() && IsWindowEnabled(handle()); }

void TBitCheckBox::click() {
  // The state changes before the click is reported, so a handler already reads the new one. Focus
  // comes last, and canFocus() is asked only then, because a handler may have hidden or disabled
  // the box.
  setState(toggled(state_, allowGrayed));
  ui::ClickableControl::click();
  if (canFocus()) SetFocus(handle());
}

// The accelerator focuses the box and toggles it, without reporting a click.
void TBitCheckBox::accelerate() {
  if (!canFocus()) return;
  SetFocus(handle());
  // SetFocus() may not leave the focus here, so the toggle waits until the box really has it.
  if (focused()) setState(toggled(state_, allowGrayed));
}

LRESULT TBitCheckBox::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const auto handled = trackPress(message, lParam)) return *handled;
  switch (message) {
    case WM_CHAR:
      if (wParam == VK_SPACE) click();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (holdsFocus_) invalidate();
      return ui::Control::handleMessage(message, wParam, lParam);
    // The letter arrives as a whole UTF-16 unit: cut to a byte, some other
    // letter (U+0141 to 'A') would take this box's accelerator. Only an ASCII
    // letter of the caption is an accelerator; a byte of a longer UTF-8
    // sequence is none.
    case ui::kDialogChar:
      // The test for a positive key keeps a zero from matching. A matching letter returns 1 even
      // when accelerate() does nothing because the box cannot take the focus.
      if (const char key = acceleratorOf(text().c_str()); key > 0 && static_cast<WPARAM>(key) == wParam) {
        accelerate();
        return 1;
      }
      return 0;
    default:
      return ui::Control::handleMessage(message, wParam, lParam);
  }
}

void TBitCheckBox::paint(HDC dc, const RECT& client) {
  // The box gives up the keyboard focus whenever it paints, so its focus
  // rectangle is never left standing; one that holds its focus paints again
  // as the focus comes and goes instead.
  if (!holdsFocus_ && (!keepsOthersFocus_ || GetFocus() == handle())) SetFocus(nullptr);
  ui::fillRect(dc, client, color());

  const Glyph& g = glyph(state_);
  const SIZE strip = ui::bitmapSize(g.strip.get());
  const std::string caption = text();
  const SIZE extent = ui::lineExtent(dc, caption);
  CheckBoxMetrics m{client.right,
                    client.bottom,
                    strip.cx / std::max(g.count, 1),
                    strip.cy,
                    extent.cx,
                    extent.cy,
                    caption.find('&') != std::string::npos ? ui::lineExtent(dc, "&").cx : 0,
                    dpi()};

  const ui::Rect captionArea = captionBox(m, alignment_);
  paintCaption(dc, captionArea);
  // A box that does not hold its focus has already given it up above, so this frame appears only
  // on one that does.
  if (focused()) {
    RECT focus = ui::toRECT(captionArea);
    DrawFocusRect(dc, &focus);
  }
  if (g.strip) {
    const ui::Rect at = glyphBox(m, alignment_);
    // Only a strip of exactly two images has a disabled picture: with 13-pixel images it is read
    // from x = 13. Other strips show their first image even when disabled.
    const bool useDisabledImage = !IsWindowEnabled(handle()) && g.count == 2;
    ui::drawTransparent(dc, g.strip.get(), at.left, at.top, useDisabledImage ? m.glyphWidth : 0, m.glyphWidth,
                        m.glyphHeight, g.transparent);
  }
}

void TBitCheckBox::paintCaption(HDC dc, const ui::Rect& box) const {
  const std::wstring caption = ui::wide(text());
  RECT area = ui::toRECT(box);
  const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  SetBkMode(dc, TRANSPARENT);
  if (!IsWindowEnabled(handle())) {
    // The highlight copy goes one pixel down and right, and the grey text over it gives the
    // engraved look. The order matters, and so does the transparent background, which would
    // otherwise wipe out the highlight.
    RECT raised = area;
    OffsetRect(&raised, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextW(dc, caption.c_str(), -1, &raised, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  } else {
    SetTextColor(dc, kText);
  }
  DrawTextW(dc, caption.c_str(), -1, &area, format);
}

}  // namespace chrome
