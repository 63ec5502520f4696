#include "ui/IconImage.h"

#include "ui/Panel.h"

namespace ui {

IconImage::IconImage(Control& parent, int left, int top, int size, int resourceId)
    : Control(&parent),
      icon_(static_cast<HICON>(
          LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId), IMAGE_ICON, size, size, 0))) {
  createOwnWindow("TImage", WS_CHILD | WS_VISIBLE, 0, {left, top, size, size}, {});
}

void IconImage::paint(HDC dc, const RECT& client) {
  fillRect(dc, client, parent() ? parent()->color() : color());
  if (icon_) DrawIconEx(dc, 0, 0, icon_.get(), client.right, client.bottom, 0, nullptr, DI_NORMAL);
}

}  // namespace ui
