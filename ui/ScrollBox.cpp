/*
 * Stacks the visible children from top to bottom, shifted up by position_, the one scroll offset
 * that the messages, the bar and the layout share. A scroll command, a new size or a DPI change
 * ends in arrange(), which first brings the offset into range and sets the bar, then places the
 * children. That order matters: showing or hiding the bar changes the client width the children
 * are given. The bar is driven through the flat calls when they were found and through the plain
 * window calls otherwise.
 */
#include "ui/ScrollBox.h"

#include <commctrl.h>

#include <algorithm>

namespace ui {

namespace {
// In unscaled pixels; each use passes it through scale().
constexpr int kLineStep = 20;

// The flat scroll bar calls, looked up in the common controls at run time:
// the 32-bit MinGW import library does not carry them. Where they are
// missing the window's own scroll bar does the same job, just not flat.
struct FlatScrollBar {
  BOOL(WINAPI* initialize)(HWND) = nullptr;
  BOOL(WINAPI* setProp)(HWND, UINT, INT_PTR, BOOL) = nullptr;
  int(WINAPI* setInfo)(HWND, int, LPSCROLLINFO, BOOL) = nullptr;
  BOOL(WINAPI* getInfo)(HWND, int, LPSCROLLINFO) = nullptr;
  BOOL(WINAPI* show)(HWND, int, BOOL) = nullptr;
};

template <typename Function>
void lookUp(HMODULE module, const char* name, Function& function) {
  // The step through void* avoids the compiler's warning about a cast between unlike function
  // types.
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const FlatScrollBar& flatScrollBar() {
  // Looked up once, at the first call, and kept. GetModuleHandleW finds comctl32.dll only if it is
  // already loaded, and takes no reference to it.
  static const FlatScrollBar calls = [] {
    FlatScrollBar found;
    if (const HMODULE comctl = GetModuleHandleW(L"comctl32.dll")) {
      lookUp(comctl, "InitializeFlatSB", found.initialize);
      lookUp(comctl, "FlatSB_SetScrollProp", found.setProp);
      lookUp(comctl, "FlatSB_SetScrollInfo", found.setInfo);
      lookUp(comctl, "FlatSB_GetScrollInfo", found.getInfo);
      lookUp(comctl, "FlatSB_ShowScrollBar", found.show);
    }
    // All or none: with one call missing the whole set is dropped, so a bar is never set by one
    // family of calls and read by the other. It also means that one non-null pointer proves the
    // rest.
    if (!found.initialize || !found.setProp || !found.setInfo || !found.getInfo || !found.show) return FlatScrollBar{};
    return found;
  }();
  return calls;
}

void setVerticalInfo(HWND window, SCROLLINFO& info) {
  if (flatScrollBar().setInfo)
    flatScrollBar().setInfo(window, SB_VERT, &info, TRUE);
  else
    SetScrollInfo(window, SB_VERT, &info, TRUE);
}

void getVerticalInfo(HWND window, SCROLLINFO& info) {
  if (flatScrollBar().getInfo)
    flatScrollBar().getInfo(window, SB_VERT, &info);
  else
    GetScrollInfo(window, SB_VERT, &info);
}

void showVertical(HWND window, bool show) {
  if (flatScrollBar().show)
    flatScrollBar().show(window, SB_VERT, show);
  else
    ShowScrollBar(window, SB_VERT, show);
}

}  // namespace

ScrollBox::ScrollBox(Control& parent) : Control(&parent) {
  const Bounds parentBounds = parent.designedBounds().value_or(Bounds{});
  createOwnWindow("TScrollBox", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL, 0,
                  {0, 0, parentBounds.width, parentBounds.height}, {});
  // setProp needs no test of its own, since the set is complete whenever initialize is there.
  if (const FlatScrollBar& flat = flatScrollBar(); flat.initialize && flat.initialize(handle()))
    flat.setProp(handle(), WSB_PROP_VSTYLE, FSB_FLAT_MODE, FALSE);
  // The window is created with WS_VSCROLL, so the bar is hidden here until updateScrollBar() finds
  // content that does not fit.
  ShowScrollBar(handle(), SB_VERT, FALSE);
}

// Hidden children count for nothing, just as placeChildren() leaves no gap for them; the two must
// agree or the range would not match the column.
int ScrollBox::contentHeight() const {
  int height = 0;
  for (const Control* child : children())
    if (child->visible()) height += child->height();
  return height;
}

// Asks the window's style, which the system updates as the bar comes and goes, so no flag has to
// be kept in step.
bool ScrollBox::scrollBarShown() const { return (GetWindowLongW(handle(), GWL_STYLE) & WS_VSCROLL) != 0; }

// Showing or hiding the bar changes the client width and so sends WM_SIZE
// back here; the guard keeps that from starting a second pass.
void ScrollBox::arrange() {
  if (arranging_) return;
  arranging_ = true;
  updateScrollBar(contentHeight());
  placeChildren();
  arranging_ = false;
}

void ScrollBox::updateScrollBar(int content) {
  const int page = clientSize().cy;
  // With 500 of content and a page of 200 the offset may run from 0 to 300. The inner max keeps
  // the upper bound from falling below 0 when everything fits, which std::clamp requires.
  position_ = std::clamp(position_, 0, std::max(content - page, 0));
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  // nMax is inclusive: content 500 gives 0 to 499, and with a page of 200 the bar's last position
  // is 499 - 200 + 1 = 300, the same limit as the clamp above.
  info.nMax = std::max(content - 1, 0);
  info.nPage = static_cast<UINT>(std::max(page, 0));
  info.nPos = position_;
  setVerticalInfo(handle(), info);
  showVertical(handle(), content > page);
}

void ScrollBox::placeChildren() {
  // Read only now, after the bar was shown or hidden, so it is the final width; the nested WM_SIZE
  // did no layout.
  const int width = clientSize().cx;
  // An offset of 50 puts the first child at -50, partly or wholly above the client area.
  int top = -position_;
  // The column is arranged again for every child added; those already in
  // place are left alone, or each addition would move all the others.
  for (Control* child : children()) {
    if (!child->visible()) continue;
    const Bounds b = child->bounds();
    if (b.left != 0 || b.top != top || b.width != width)
      SetWindowPos(child->handle(), nullptr, 0, top, width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
    top += b.height;
  }
}

// Takes any value, below 0 or past the end too: updateScrollBar() clamps it during arrange().
void ScrollBox::scrollTo(int position) {
  position_ = position;
  arrange();
}

LRESULT ScrollBox::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      arrange();
      return defaultHandling(message, wParam, lParam);
    case WM_VSCROLL: {
      // A non-zero lParam names a scroll bar or up-down control that sent the message; only the
      // window's own bar scrolls the box.
      if (lParam != 0) break;
      const int page = clientSize().cy;
      switch (LOWORD(wParam)) {
        case SB_LINEUP:
          scrollTo(position_ - scale(kLineStep));
          break;
        case SB_LINEDOWN:
          scrollTo(position_ + scale(kLineStep));
          break;
        case SB_PAGEUP:
          scrollTo(position_ - page);
          break;
        case SB_PAGEDOWN:
          scrollTo(position_ + page);
          break;
        case SB_THUMBTRACK:
        // The message carries just 16 bits of thumb position, so the full value is fetched from
        // the bar.
        case SB_THUMBPOSITION: {
          SCROLLINFO info{};
          info.cbSize = sizeof(info);
          info.fMask = SIF_TRACKPOS;
          getVerticalInfo(handle(), info);
          scrollTo(info.nTrackPos);
          break;
        }
        case SB_TOP:
          scrollTo(0);
          break;
        case SB_BOTTOM:
          // Past the last valid offset on purpose; the clamp turns it into content minus page.
          scrollTo(contentHeight());
          break;
        default:
          break;
      }
      return 0;
    }
    case WM_MOUSEWHEEL:
      // One notch forward (120) moves three line steps up, 60 pixels when unscaled. Multiplying
      // before dividing lets a finer delta of 40 still give 20.
      scrollTo(position_ - GET_WHEEL_DELTA_WPARAM(wParam) * 3 * scale(kLineStep) / WHEEL_DELTA);
      return 0;
    default:
      break;
  }
  return Control::handleMessage(message, wParam, lParam);
}

}  // namespace ui
