/*
 * Draws a picture centred on the control's background colour and reports a left click on it
 * through onClick. setPicture copies the pixels into a bitmap the control owns and asks for a
 * repaint, which paint answers from that copy.
 */
#include "picker/TileImage.h"

#include <cstring>

#include "picker/WindowCapture.h"
#include "ui/Colors.h"
#include "ui/Panel.h"

TileImage::TileImage(ui::Control& parent) : ui::Control(&parent) {
  setColor(ui::kWhite);
  createOwnWindow("TImage", WS_CHILD | WS_VISIBLE, 0, {0, 0, 1, 1}, {});
}

void TileImage::setPicture(const picker::Picture24& picture) {
  void* bits = nullptr;
  // Cleared first, so an empty picture or a failed makeDib leaves just the background.
  picture_.reset();
  pictureSize_ = {0, 0};
  if (!picture.bytes.empty()) {
    picture_ = makeDib(picture.width, picture.height, &bits);
    if (picture_) {
      // Picture24 pads its rows to multiples of 4 bytes, as a DIB does, so one copy takes them
      // all.
      std::memcpy(bits, picture.bytes.data(), picture.bytes.size());
      pictureSize_ = {picture.width, picture.height};
    }
  }
  invalidate();
}

void TileImage::paint(HDC dc, const RECT& client) {
  ui::fillRect(dc, client, color());
  if (!picture_) return;
  ui::UniqueDC source(CreateCompatibleDC(dc));
  ui::SelectedObject select(source.get(), picture_.get());
  // A 90-pixel picture in a 120-pixel client starts at 15; a larger one starts below 0 and is cut
  // on both sides.
  BitBlt(dc, (client.right - pictureSize_.cx) / 2, (client.bottom - pictureSize_.cy) / 2, pictureSize_.cx,
         pictureSize_.cy, source.get(), 0, 0, SRCCOPY);
}

LRESULT TileImage::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETCURSOR:
      SetCursor(LoadCursor(nullptr, IDC_HAND));
      return TRUE;
    case WM_LBUTTONDOWN:
      down_ = true;
      SetCapture(handle());
      return 0;
    case WM_LBUTTONUP: {
      // Read before ReleaseCapture, which sends WM_CAPTURECHANGED and so clears down_.
      const bool wasDown = down_;
      down_ = false;
      ReleaseCapture();
      // Under capture the pointer may be left of or above the client: 0xFFFB must read as -5, not
      // 65531.
      const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      RECT client{};
      GetClientRect(handle(), &client);
      if (wasDown && PtInRect(&client, p) && onClick) onClick();
      return 0;
    }
    case WM_CAPTURECHANGED:
      down_ = false;
      return 0;
    default:
      return ui::Control::handleMessage(message, wParam, lParam);
  }
}
