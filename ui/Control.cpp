/*
 * Keeps a tree of control objects in step with their windows. Creation joins a control to its
 * parent's child list, if it has a parent, and records designed bounds for child windows.
 * handleMessage then splits the work: own-class windows paint through onPaint, system controls
 * keep the system's handling, and notifications from children are handed back to them. Changes of
 * size, visibility or alignment lead to realign, which places aligned children in pixels without
 * touching designed_; applyDpi relies on this to place the tree afresh from the designed values.
 */
#include "ui/Control.h"
#include "ui/WideText.h"

#include <algorithm>

#include "ui/Application.h"
#include "ui/Errors.h"
#include "ui/Handles.h"
#include "ui/ScopedFlag.h"

namespace ui {

namespace {

// The designed bounds nearest to pixel bounds at `dpi`.
Bounds unscaled(const Bounds& b, int dpi) noexcept {
  // MulDiv rounds to the nearest unit: at 120 DPI, 33 pixels give 26.4 and so 26.
  auto back = [dpi](int v) { return MulDiv(v, kDesignDpi, dpi); };
  return {back(b.left), back(b.top), back(b.width), back(b.height)};
}

}  // namespace

// The window goes while the object is still a control, so the messages of
// its end still reach the control's handlers.
Control::~Control() {
  // Leaving the parent's list first keeps a realign of the parent from reaching a control that is
  // going. The children are not deleted here; clearing their parent_ stops their own destructors
  // from calling removeChild on a dead object.
  if (parent_) parent_->removeChild(this);
  for (Control* child : children_) child->parent_ = nullptr;
  if (handle()) DestroyWindow(handle());
}

Control* Control::fromHandle(HWND window) noexcept { return dynamic_cast<Control*>(boundTo(window)); }

void Control::removeChild(Control* child) noexcept {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Control::createOwnWindow(const char* className, DWORD style, DWORD exStyle, const Bounds& b,
                              const std::string& text, HWND parentOverride, UINT classStyle) {
  HWND parentWindow = parentOverride ? parentOverride : (parent_ ? parent_->handle() : nullptr);
  // Joined before the window exists. If creation throws, the destructor of this base still runs
  // and takes the entry out again.
  if (parent_) parent_->children_.push_back(this);
  Bounds placed = b;
  // Only child windows are designed at 96 DPI: a width of 100 becomes 150 at 144 DPI. Other
  // windows take their bounds as screen pixels and leave designed_ empty.
  if (style & WS_CHILD) {
    designed_ = b;
    placed = scale(b);
  }
  createBoundWindow(className, classStyle, style, exStyle,
                    {placed.left, placed.top, placed.left + placed.width, placed.top + placed.height}, text,
                    parentWindow);
}

void Control::createSystemWindow(const char* className, DWORD style, DWORD exStyle, const Bounds& b,
                                 const std::string& text) {
  // Needs a parent whose window already exists, since parent_ is used unchecked and a child window
  // cannot be created without one.
  designed_ = b;
  const Bounds placed = scale(b);
  HWND window =
      CreateWindowExW(exStyle, wide(className).c_str(), wide(text).c_str(), style | WS_CHILD, placed.left, placed.top,
                      placed.width, placed.height, parent_->handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!window) throwLastError(std::string("Cannot create control ") + className);
  parent_->children_.push_back(this);
  bindSystemWindow(window);
  // A new system control starts with the system's font and paints itself, so it has to be told
  // ours; setBold and applyDpi send it again.
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font()), FALSE);
}

LRESULT Control::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      // Answering 1 claims the background is erased, because onPaint covers the whole client area;
      // erasing first would flicker.
      return subclassed() ? defaultHandling(message, wParam, lParam) : 1;
    case WM_PAINT:
      return subclassed() ? defaultHandling(message, wParam, lParam) : onPaint();
    case WM_SIZE:
      // The children are arranged first, so resized() sees them in their new places.
      realign();
      resized();
      return defaultHandling(message, wParam, lParam);
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (auto answer = reflectToChild(message, wParam, lParam)) return *answer;
      return defaultHandling(message, wParam, lParam);
    default:
      return defaultHandling(message, wParam, lParam);
  }
}

std::optional<LRESULT> Control::reflectToChild(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND child = nullptr;
  // WM_NOTIFY carries the sender inside its NMHDR, while the other reflected messages carry the
  // window handle in lParam itself.
  if (message == WM_NOTIFY)
    child = reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
  else
    child = reinterpret_cast<HWND>(lParam);
  Control* target = fromHandle(child);
  if (!target || target == this) return std::nullopt;
  return target->reflected(message, wParam, lParam);
}

std::optional<LRESULT> Control::reflected(UINT, WPARAM, LPARAM) { return std::nullopt; }

// Painting through one off-screen canvas keeps own controls flicker-free.
LRESULT Control::onPaint() {
  PaintDC paintDc(handle());
  RECT client{};
  GetClientRect(handle(), &client);
  MemoryCanvas canvas(paintDc.get(), client.right, client.bottom);
  // The font and transparent text background are set before paint(), so overrides can draw text
  // without preparing the DC.
  SelectedObject selectFont(canvas.dc(), font());
  SetBkMode(canvas.dc(), TRANSPARENT);
  paint(canvas.dc(), client);
  canvas.copyTo(paintDc.get());
  return 0;
}

void Control::paint(HDC dc, const RECT& client) {
  UniqueBrush brush(CreateSolidBrush(color_));
  FillRect(dc, &client, brush.get());
}

Bounds Control::bounds() const {
  RECT r{};
  GetWindowRect(handle(), &r);
  HWND parentWindow = GetAncestor(handle(), GA_PARENT);
  // Top-level windows stay in screen coordinates. For a child, the rectangle is mapped as two
  // points, its corners, into the parent's client area.
  if ((GetWindowLongW(handle(), GWL_STYLE) & WS_CHILD) && parentWindow)
    MapWindowPoints(HWND_DESKTOP, parentWindow, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Control::setBounds(const Bounds& b) {
  SetWindowPos(handle(), nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
  // A child placed in pixels keeps its place at another DPI as nearly as
  // the designed grid allows.
  if (designed_) designed_ = unscaled(b, dpi_);
  // An aligned control does not keep all of what was asked: a top one, for example, keeps its new
  // height but is put back at its stacked place and full width.
  if (parent_ && align_ != Align::none) parent_->realign();
}

Bounds Control::scale(const Bounds& designed) const noexcept {
  return {scaled(designed.left, dpi_), scaled(designed.top, dpi_), scaled(designed.width, dpi_),
          scaled(designed.height, dpi_)};
}

void Control::setDesignedBounds(const Bounds& designed) {
  setBounds(scale(designed));
  // Set after setBounds, whose own update works back from rounded pixels, so the exact designed
  // values are the ones kept.
  designed_ = designed;
}

void Control::applyDpi(int dpi) {
  // The new DPI comes first because scale() and font() read it. Placing by SetWindowPos leaves
  // designed_ alone, so repeated DPI changes add up no rounding errors.
  dpi_ = dpi;
  if (designed_) {
    const Bounds b = scale(*designed_);
    SetWindowPos(handle(), nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (subclassed()) SendMessageW(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font()), FALSE);
  for (Control* child : children_) child->applyDpi(dpi);
  // Arranged again only now, since stacking reads the children's heights and widths, which
  // applyDpi has just changed.
  realign();
  dpiChanged();
  invalidate();
}

void Control::setLeft(int left) {
  Bounds b = bounds();
  b.left = left;
  setBounds(b);
}

void Control::setTop(int top) {
  Bounds b = bounds();
  b.top = top;
  setBounds(b);
}

SIZE Control::clientSize() const {
  RECT r{};
  GetClientRect(handle(), &r);
  return {r.right, r.bottom};
}

SIZE Control::designedClientSize() const {
  const SIZE size = clientSize();
  // At 144 DPI, 300 pixels give 200 designed units.
  return {MulDiv(size.cx, kDesignDpi, dpi_), MulDiv(size.cy, kDesignDpi, dpi_)};
}

bool Control::visible() const noexcept { return (GetWindowLongW(handle(), GWL_STYLE) & WS_VISIBLE) != 0; }

bool Control::showing() const noexcept { return IsWindowVisible(handle()) != FALSE; }

// Showing what shows already, or hiding what is hidden, changes no layout:
// the parent is not arranged again for it.
void Control::setVisible(bool visible) {
  // Compares the control's own style, not whether it shows on screen, so a control can be hidden
  // or shown while its parent is hidden.
  if (this->visible() == visible) return;
  ShowWindow(handle(), visible ? SW_SHOWNA : SW_HIDE);
  if (parent_ && align_ != Align::none) parent_->realign();
}

bool Control::enabled() const noexcept { return IsWindowEnabled(handle()) != FALSE; }

// The control paints its own greyed look, so it paints again.
void Control::setEnabled(bool enabled) {
  if (this->enabled() == enabled) return;
  EnableWindow(handle(), enabled ? TRUE : FALSE);
  invalidate();
}

std::string Control::text() const {
  const int length = GetWindowTextLengthW(handle());
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  // The length asked for beforehand may be larger than the text, so the count actually copied
  // decides the final size.
  text.resize(static_cast<size_t>(GetWindowTextW(handle(), text.data(), length + 1)));
  return narrow(text);
}

void Control::setText(const std::string& text) {
  SetWindowTextW(handle(), wide(text).c_str());
  invalidate();
}

void Control::setColor(COLORREF color) {
  color_ = color;
  invalidate();
}

void Control::setAlign(Align align) {
  align_ = align;
  // Runs for Align::none too: the siblings take over the space given up, while this control stays
  // where it was.
  if (parent_) parent_->realign();
}

void Control::setBold(bool bold) {
  bold_ = bold;
  if (subclassed()) SendMessageW(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font()), TRUE);
  invalidate();
}

HFONT Control::font() const noexcept { return application().font(bold_, dpi_); }

bool Control::setFocus() noexcept {
  SetFocus(handle());
  // SetFocus returns the window that had the focus before, which says nothing about success, so
  // the focus is asked for again.
  return focused();
}

void Control::invalidate() const noexcept {
  // A null handle would make InvalidateRect redraw every window. It does occur: Edit sets its
  // colour before its window is created.
  if (handle()) InvalidateRect(handle(), nullptr, FALSE);
}

void Control::realign() {
  // Placing a child can resize it, and its handlers may call setBounds and so come back here; the
  // flag ends that recursion.
  if (!handle() || realigning_) return;
  const ScopedFlag realigning(realigning_);
  RECT area{};
  GetClientRect(handle(), &area);
  auto place = [](Control* c, int x, int y, int w, int h) {
    // The remaining area can turn negative when the children need more than there is, so sizes
    // stop at zero.
    SetWindowPos(c->handle(), nullptr, x, y, std::max(w, 0), std::max(h, 0), SWP_NOZORDER | SWP_NOACTIVATE);
  };
  auto each = [&](Align align, auto&& fn) {
    for (Control* c : children_)
      if (c->align_ == align && c->visible()) fn(c);
  };
  // In a 300 x 200 client area, a top child 30 high, a bottom one 20 high, a left one 50 wide and
  // a right one 40 wide leave 210 x 150 at (50, 30). Hidden children take no space.
  each(Align::top, [&](Control* c) {
    const int h = c->height();
    place(c, area.left, area.top, area.right - area.left, h);
    area.top += h;
  });
  each(Align::bottom, [&](Control* c) {
    const int h = c->height();
    area.bottom -= h;
    place(c, area.left, area.bottom, area.right - area.left, h);
  });
  each(Align::left, [&](Control* c) {
    const int w = c->width();
    place(c, area.left, area.top, w, area.bottom - area.top);
    area.left += w;
  });
  each(Align::right, [&](Control* c) {
    const int w = c->width();
    area.right -= w;
    place(c, area.right, area.top, w, area.bottom - area.top);
  });
  // The area is not reduced here, so several visible client children would all get the same
  // rectangle.
  each(Align::client,
       [&](Control* c) { place(c, area.left, area.top, area.right - area.left, area.bottom - area.top); });
}

}  // namespace ui
