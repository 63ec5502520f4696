#include "ui/IconImage.h"

#include "ui/Panel.h"

namespace ui {

IconImage::IconImage(Control& parent, int left, int top, int size, int resourceId)
    : Control(&parent), resourceId_(resourceId) {
  createOwnWindow("TImage", WS_CHILD | WS_VISIBLE, 0, {left, top, size, size}, {});
  loadIcon();
}

// The icon is loaded at the size it is shown, so the image drawn for that
// size is used and nothing is stretched.
void IconImage::loadIcon() {
  const SIZE size = clientSize();
  icon_.reset(static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId_), IMAGE_ICON, size.cx, size.cy, 0)));
}

void IconImage::paint(HDC dc, const RECT& client) {
  fillRect(dc, client, parent() ? parent()->color() : color());
  if (icon_) DrawIconEx(dc, 0, 0, icon_.get(), client.right, client.bottom, 0, nullptr, DI_NORMAL);
}

}  // namespace ui
