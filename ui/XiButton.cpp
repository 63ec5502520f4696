/*
 * Draws a push button and keeps its look in step with the mouse, the keyboard focus and the DPI.
 * Messages enter at handleMessage, which settles hot_ first, then offers what it has not answered
 * itself to trackPress, and last to Control. No face state is stored: state() derives it from
 * pressed() and hot_, and paint picks the colours from it anew each time. Code here that changes
 * the look therefore only updates its field and calls invalidate.
 */
#include "ui/XiButton.h"

#include <oleacc.h>
#include <windowsx.h>

#include "ui/Bitmap.h"
#include "ui/Panel.h"
#include "ui/TextMeasure.h"

namespace ui {

namespace {
constexpr int kGlyphSpacing = 4;
constexpr int kFocusInset = 3;

// Takes the point from a mouse message in client coordinates. The GET_ macros keep the sign, which
// matters during a drag past the left or top edge, where x or y is negative. PtInRect leaves out
// the right and bottom edges: in a client 80 wide, x = 79 is inside and 80 is not.
bool contains(HWND window, LPARAM lParam) {
  RECT client{};
  GetClientRect(window, &client);
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return PtInRect(&client, at) != FALSE;
}

void gradientFill(HDC dc, const RECT& area, COLORREF top, COLORREF bottom) {
  // TRIVERTEX channels are 16 bits wide, so each 8-bit colour value moves to the high byte: 0x80
  // becomes 0x8000.
  TRIVERTEX vertices[2] = {
      {area.left, area.top, static_cast<COLOR16>(GetRValue(top) << 8), static_cast<COLOR16>(GetGValue(top) << 8),
       static_cast<COLOR16>(GetBValue(top) << 8), 0},
      {area.right, area.bottom, static_cast<COLOR16>(GetRValue(bottom) << 8),
       static_cast<COLOR16>(GetGValue(bottom) << 8), static_cast<COLOR16>(GetBValue(bottom) << 8), 0}};
  GRADIENT_RECT rect{0, 1};
  GradientFill(dc, vertices, 2, &rect, 1, GRADIENT_FILL_RECT_V);
}
}  // namespace

TXiButton::TXiButton(Control& parent, const Bounds& bounds, const std::string& caption, const ButtonScheme& scheme)
    : ClickableControl(&parent), scheme_(scheme) {
  createOwnWindow("TXiButton", WS_CHILD | WS_VISIBLE, 0, bounds, caption);
}

void TXiButton::setScheme(const ButtonScheme& scheme) {
  scheme_ = scheme;
  invalidate();
}

void TXiButton::setGlyph(const char* resourceName) {
  // Kept as a copy because a DPI change loads the resource again by name; resourceName must not be
  // null.
  glyphName_ = resourceName;
  loadGlyph();
}

// The glyph drawn for the button's DPI, never a stretched one.
void TXiButton::loadGlyph() {
  if (glyphName_.empty()) return;
  glyph_ = loadResourceBitmap(glyphName_.c_str(), dpi());
  // Sampled again on every load, since the key colour has to come from the bitmap now held.
  if (glyph_) glyphTransparent_ = bottomLeftColor(glyph_.get());
  invalidate();
}

void TXiButton::setTabStop(bool tabStop) {
  // The window style is the only record of the tab stop, so the window must exist before either
  // accessor is used.
  const LONG style = GetWindowLongW(handle(), GWL_STYLE);
  SetWindowLongW(handle(), GWL_STYLE, tabStop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

bool TXiButton::tabStop() const noexcept { return (GetWindowLongW(handle(), GWL_STYLE) & WS_TABSTOP) != 0; }

LONG TXiButton::accessibleRole() const { return ROLE_SYSTEM_PUSHBUTTON; }

ButtonState TXiButton::state() const noexcept {
  if (pressed() && hot_) return ButtonState::pressed;
  return hot_ ? ButtonState::hot : ButtonState::normal;
}

const ButtonColors& TXiButton::colors() const noexcept {
  switch (state()) {
    case ButtonState::pressed:
      return scheme_.pressed;
    case ButtonState::hot:
      return scheme_.hot;
    default:
      return scheme_.normal;
  }
}

void TXiButton::setHot(bool hot) {
  // Repeated mouse moves stop here, without a repaint or a new tracking request.
  if (hot == hot_) return;
  hot_ = hot;
  if (hot) {
    // TME_LEAVE tracking ends once WM_MOUSELEAVE is posted, so it is requested anew each time the
    // button turns hot.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, handle(), 0};
    TrackMouseEvent(&track);
  }
  invalidate();
}

// While pressed, the face shows hot only with the pointer over the button,
// so a press dragged away looks released.
LRESULT TXiButton::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      setHot(pressed() ? contains(handle(), lParam) : true);
      return 0;
    case WM_MOUSELEAVE:
      // A leave during a press is ignored; the moves and the final button-up decide by position
      // instead.
      if (!pressed()) setHot(false);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      setHot(true);
      break;
    case WM_LBUTTONUP:
      setHot(contains(handle(), lParam));
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      invalidate();
      break;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && tabStop()) {
        click();
        return 0;
      }
      break;
    case WM_GETOBJECT:
      if (const auto answer = accessible_.answer(handle(), wParam, lParam)) return *answer;
      break;
    default:
      break;
  }
  if (const auto handled = trackPress(message, lParam)) return *handled;
  return Control::handleMessage(message, wParam, lParam);
}

void TXiButton::paint(HDC dc, const RECT& client) {
  const ButtonColors& c = colors();
  paintFace(dc, client, c);
  paintContent(dc, client, c);
  if (focused()) {
    RECT frame = client;
    InflateRect(&frame, -scale(kFocusInset), -scale(kFocusInset));
    SetTextColor(dc, c.text);
    DrawFocusRect(dc, &frame);
  }
}

// Border outside, then a light edge along the top and left and a dark edge
// along the bottom and right, just inside it.
void TXiButton::paintFace(HDC dc, const RECT& client, const ButtonColors& c) const {
  if (scheme_.gradient)
    gradientFill(dc, client, c.face, c.gradientEnd);
  else
    fillRect(dc, client, c.face);
  // The last column and row belong to the border, so the dark edge lies one further in: at height
  // 25, b is 24 and the edge runs along row 23.
  const int r = client.right - 1;
  const int b = client.bottom - 1;
  drawLine(dc, 1, 1, r, 1, c.lightEdge);
  drawLine(dc, 1, 1, 1, b, c.lightEdge);
  drawLine(dc, 1, b - 1, r, b - 1, c.darkEdge);
  drawLine(dc, r - 1, 1, r - 1, b, c.darkEdge);
  UniqueBrush border(CreateSolidBrush(c.border));
  FrameRect(dc, &client, border.get());
}

void TXiButton::paintContent(HDC dc, const RECT& client, const ButtonColors& c) {
  const std::string caption = text();
  const SIZE textSize = caption.empty() ? SIZE{0, 0} : lineExtent(dc, caption);
  const SIZE glyph = bitmapSize(glyph_.get());
  // The gap counts only between two visible parts, so a glyph or caption alone is centred exactly.
  const int spacing = glyph.cx && textSize.cx ? scale(kGlyphSpacing) : 0;
  const int total = glyph.cx + spacing + textSize.cx;
  // Glyph, gap and caption are centred as one block: 16 + 4 + 40 makes 60, so in a client 100 wide
  // the glyph starts at 20 and the caption at 40.
  int x = (client.right - total) / 2;
  if (glyph_) {
    drawTransparent(dc, glyph_.get(), x, (client.bottom - glyph.cy) / 2, 0, glyph.cx, glyph.cy, glyphTransparent_);
    x += glyph.cx + spacing;
  }
  if (!caption.empty()) {
    RECT area{x, 0, x + textSize.cx, client.bottom};
    drawSingleLine(dc, caption, area, TextAlign::left, c.text);
  }
}

}  // namespace ui
