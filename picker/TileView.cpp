/*
 * Draws a picker tile in one window and turns a press and release on its picture into onClick. The
 * setters store a text with its alignment, or a bitmap, and invalidate the tile. Painting, hit
 * testing and the accessible children all take their places from area(), which works them out
 * afresh from the client rectangle. A mouse click and the picture's default accessible action end
 * in the same callback.
 */
#include "picker/TileView.h"

#include <oleacc.h>

#include "picker/WindowCapture.h"
#include "ui/Application.h"
#include "ui/Colors.h"
#include "ui/TextMeasure.h"

namespace {

// Designed units, to be passed through scale() before use; the picture has no height here because
// it gets what the others leave.
constexpr int kSeparatorHeight = 1;
constexpr int kTitleHeight = 13;
constexpr int kPathHeight = 18;
constexpr int kMarginHeight = 8;
constexpr COLORREF kRowColour = RGB(101, 104, 120);
constexpr COLORREF kSeparatorColour = RGB(228, 228, 228);
constexpr wchar_t kChooseAction[] = L"Choose";

}  // namespace

TileView::TileView(ui::Control& parent, int designedWidth, int designedTop) : ui::Control(&parent) {
  setColor(ui::kWhite);
  createOwnWindow("TTile", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, {0, designedTop, designedWidth, kDesignedHeight},
                  {});
}

TileView::~TileView() = default;

// Edges are summed from the top and the margin is taken off the bottom, so neighbouring parts
// share an edge without gap or overlap. At a scale of 1 and a height of 150 the separator is 0 to
// 1, the title 1 to 14, the path 14 to 32, the picture 32 to 142 and the margin 142 to 150.
RECT TileView::area(Part part) const {
  RECT client{};
  GetClientRect(handle(), &client);
  const int holderTop = scale(kSeparatorHeight);
  const int holderBottom = client.bottom - scale(kMarginHeight);
  const int pathTop = holderTop + scale(kTitleHeight);
  const int pictureTop = pathTop + scale(kPathHeight);
  // Every part spans the tile's width.
  const auto rows = [width = client.right](int top, int bottom) { return RECT{0, top, width, bottom}; };
  switch (part) {
    case Part::whole:
      return client;
    case Part::separator:
      return rows(0, holderTop);
    case Part::holder:
      return rows(holderTop, holderBottom);
    case Part::title:
      return rows(holderTop, pathTop);
    case Part::path:
      return rows(pathTop, pictureTop);
    case Part::picture:
      return rows(pictureTop, holderBottom);
    case Part::margin:
      return rows(holderBottom, client.bottom);
  }
  return client;
}

bool TileView::setWindowTitle(const std::string& title) {
  // title_ starts empty, so titled_ is what lets a first, empty title count as a change.
  if (titled_ && title == title_) return false;
  titled_ = true;
  title_ = title;
  const std::string caption = picker::titleCaption(title);
  captionAlign_ = picker::titleLeftAligned(title) ? ui::TextAlign::left : ui::TextAlign::center;
  if (caption != caption_) {
    caption_ = caption;
    ui::AccessibleParts::nameChanged(handle(), kTitleChild);
  }
  // The picture is named by the full title, which can differ even where the shortened caption
  // stays the same, so this notice does not depend on the caption.
  ui::AccessibleParts::nameChanged(handle(), kPictureChild);
  invalidate();
  return true;
}

void TileView::setPath(const std::string& path) {
  if (path == path_) return;
  path_ = path;
  const RECT holder = area(Part::holder);
  // PanelTextWidth reads the text back through path(), so path_ must be assigned before this call.
  pathAlign_ = picker::pathLeftAligned(PanelTextWidth(*this, Part::path), holder.right - holder.left)
                   ? ui::TextAlign::left
                   : ui::TextAlign::center;
  ui::AccessibleParts::nameChanged(handle(), kPathChild);
  invalidate();
}

void TileView::setPicture(const picker::Picture24& picture) {
  picture_ = dibOf(picture);
  // The size follows the bitmap, not the argument: an empty picture or a failed bitmap gives 0 by
  // 0.
  pictureSize_ = picture_ ? SIZE{picture.width, picture.height} : SIZE{0, 0};
  invalidate();
}

void TileView::paint(HDC dc, const RECT& client) {
  ui::fillRect(dc, client, color());
  paintSeparator(dc);
  paintRow(dc, Part::title, caption_, captionAlign_, true, kRowColour, ui::kWhite);
  paintRow(dc, Part::path, path_, pathAlign_, false, ui::kWhite, kRowColour);
  paintPicture(dc);
}

// A raised one-pixel bevel over the separator colour.
void TileView::paintSeparator(HDC dc) const {
  RECT line = area(Part::separator);
  ui::fillRect(dc, line, kSeparatorColour);
  DrawEdge(dc, &line, BDR_RAISEDINNER, BF_RECT);
}

void TileView::paintRow(HDC dc, Part row, const std::string& text, ui::TextAlign align, bool bold, COLORREF back,
                        COLORREF ink) const {
  const RECT place = area(row);
  ui::fillRect(dc, place, back);
  ui::SelectedObject font(dc, ui::application().font(bold, dpi()));
  ui::drawSingleLine(dc, text, place, align, ink);
}

// Centred in its area and cut at its edges, where a picture taller than the
// area would otherwise cover the rows.
void TileView::paintPicture(HDC dc) const {
  if (!picture_) return;
  // The saved state lets RestoreDC remove the clip again, so it does not limit later drawing on
  // this device context.
  const RECT place = area(Part::picture);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, place.left, place.top, place.right, place.bottom);
  ui::UniqueDC source(CreateCompatibleDC(dc));
  {
    ui::SelectedObject select(source.get(), picture_.get());
    // The offset turns negative for a picture larger than its area: 130 rows in a height of 110
    // start 10 above it, and the clip cuts 10 rows at the top and 10 at the bottom.
    BitBlt(dc, place.left + (place.right - place.left - pictureSize_.cx) / 2,
           place.top + (place.bottom - place.top - pictureSize_.cy) / 2, pictureSize_.cx, pictureSize_.cy, source.get(),
           0, 0, SRCCOPY);
  }
  RestoreDC(dc, saved);
}

// No place is stored, so the tile itself has nothing to update here.
void TileView::resized() {
  if (onResized) onResized();
}

bool TileView::onPicture(POINT at) const {
  const RECT place = area(Part::picture);
  return PtInRect(&place, at) != FALSE;
}

LRESULT TileView::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Signed, because captured mouse messages can lie left of or above the tile: a low word of
  // 0xFFFB is -5. Only the button cases use it.
  const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (message) {
    case WM_SETCURSOR: {
      // In this message lParam carries a hit-test code and no position, so the cursor has to be
      // asked for.
      POINT cursor{};
      GetCursorPos(&cursor);
      ScreenToClient(handle(), &cursor);
      if (LOWORD(lParam) != HTCLIENT || !onPicture(cursor)) break;
      SetCursor(LoadCursor(nullptr, IDC_HAND));
      return TRUE;
    }
    case WM_LBUTTONDOWN:
      if (!onPicture(at)) return 0;
      down_ = true;
      // Capture brings the release here even when the button comes up outside the tile.
      SetCapture(handle());
      return 0;
    case WM_LBUTTONUP: {
      // Kept in a local first: ReleaseCapture sends WM_CAPTURECHANGED, which clears down_ before
      // the click is decided.
      const bool wasDown = down_;
      down_ = false;
      if (wasDown) ReleaseCapture();
      if (wasDown && onPicture(at) && onClick) onClick();
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Losing the capture to another window cancels the press, so a later release does not choose
      // the tile.
      down_ = false;
      return 0;
    case WM_GETOBJECT:
      if (const auto answer = accessible_.answer(handle(), wParam, lParam)) return *answer;
      break;
    default:
      break;
  }
  return ui::Control::handleMessage(message, wParam, lParam);
}

LONG TileView::accessibleRole() const { return ROLE_SYSTEM_LISTITEM; }

std::string TileView::accessibleName() const { return title_; }

// Child numbers run from 1 without gaps, so the last one is also the count; a new child must keep
// this true.
LONG TileView::partCount() const { return kPictureChild; }

ui::AccessiblePart TileView::part(LONG id) const {
  switch (id) {
    case kTitleChild:
      return {ROLE_SYSTEM_STATICTEXT, caption_, area(Part::title), nullptr};
    case kPathChild:
      return {ROLE_SYSTEM_STATICTEXT, path_, area(Part::path), nullptr};
    default:
      return {ROLE_SYSTEM_GRAPHIC, title_, area(Part::picture), kChooseAction};
  }
}

void TileView::doDefaultAction(LONG id) {
  if (id == kPictureChild && onClick) onClick();
}

int PanelTextWidth(const TileView& tile, TileView::Part row) {
  // Bold for the title only, matching what paint() passes to paintRow; otherwise the measured
  // width would not fit the drawn text.
  const bool title = row == TileView::Part::title;
  return ui::lineExtent(tile.handle(), ui::application().font(title, tile.dpi()), title ? tile.caption() : tile.path())
      .cx;
}
