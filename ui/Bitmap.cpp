#include "ui/Bitmap.h"
#include "ui/WideText.h"

namespace ui {

UniqueBitmap loadResourceBitmap(const char* name) {
  return UniqueBitmap(static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), wide(name).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

SIZE bitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) return {0, 0};
  return {info.bmWidth, info.bmHeight};
}

SIZE resourceBitmapSize(const char* name) {
  const HMODULE module = GetModuleHandleW(nullptr);
  const HRSRC resource = FindResourceW(module, wide(name).c_str(), RT_BITMAP);
  const HGLOBAL data = resource ? LoadResource(module, resource) : nullptr;
  const auto* header = data ? static_cast<const BITMAPINFOHEADER*>(LockResource(data)) : nullptr;
  if (!header || header->biSize < sizeof(BITMAPINFOHEADER)) return {0, 0};
  return {header->biWidth, header->biHeight < 0 ? -header->biHeight : header->biHeight};
}

COLORREF bottomLeftColor(HBITMAP bitmap) {
  const SIZE size = bitmapSize(bitmap);
  UniqueDC dc(CreateCompatibleDC(nullptr));
  SelectedObject select(dc.get(), bitmap);
  return GetPixel(dc.get(), 0, size.cy - 1);
}

void drawTransparent(HDC dc, HBITMAP bitmap, int x, int y, int sourceX, int width, int height, COLORREF transparent) {
  UniqueDC source(CreateCompatibleDC(dc));
  SelectedObject select(source.get(), bitmap);
  TransparentBlt(dc, x, y, width, height, source.get(), sourceX, 0, width, height, transparent);
}

}  // namespace ui
