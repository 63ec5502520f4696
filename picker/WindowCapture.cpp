/*
 * Converts between GDI bitmaps and the picker's Picture24 tables, and copies a window's pixels
 * into such a table. The conversions share one header, so they agree on depth and row order.
 */
#include "picker/WindowCapture.h"

#include <cstring>
#include <utility>

#include "ui/Bitmap.h"

namespace {

// The header of a 24-bit top-down picture, as the pixel tables keep it.
BITMAPINFO topDown24(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height makes the first row in memory the top one.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

// The pixels at `bits` belong to the bitmap and are gone once it is deleted.
ui::UniqueBitmap makeDib(int width, int height, void** bits) {
  const BITMAPINFO info = topDown24(width, height);
  return ui::UniqueBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}

ui::UniqueBitmap dibOf(const picker::Picture24& picture) {
  if (picture.bytes.empty()) return {};
  void* bits = nullptr;
  ui::UniqueBitmap bitmap = makeDib(picture.width, picture.height, &bits);
  // One block copy, so the table must pad its rows as a DIB does, to a multiple of four bytes: 5
  // pixels take 15 bytes and fill 16.
  if (bitmap) std::memcpy(bits, picture.bytes.data(), picture.bytes.size());
  return bitmap;
}

picker::Picture24 pictureOf(HBITMAP bitmap) {
  const SIZE size = ui::bitmapSize(bitmap);
  picker::Picture24 picture(size.cx, size.cy);
  if (picture.bytes.empty()) return picture;
  BITMAPINFO info = topDown24(size.cx, size.cy);
  ui::WindowDC screen(nullptr);
  GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(size.cy), picture.bytes.data(), &info, DIB_RGB_COLORS);
  return picture;
}

// The PrintWindow export is only looked for: where the system lacks it, the
// window's device context is not trusted either.
bool CaptureWindow(HWND window, picker::Picture24& picture) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32 || !GetProcAddress(user32, "PrintWindow")) return false;
  // Zeroed so that a failed GetWindowRect gives a width of 0 and ends in the size check below.
  RECT r{};
  GetWindowRect(window, &r);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return false;
  void* bits = nullptr;
  ui::UniqueBitmap bitmap = makeDib(width, height, &bits);
  if (!bitmap) return false;
  ui::UniqueDC memory(CreateCompatibleDC(nullptr));
  bool copied = false;
  {
    ui::SelectedObject select(memory.get(), bitmap.get());
    ui::WindowDC source(window, ui::WindowDC::Area::whole);
    copied = source && StretchBlt(memory.get(), 0, 0, width, height, source.get(), 0, 0, width, height, SRCCOPY);
  }
  // GDI may still hold the copy in its batch; the pixels must not be read directly before it is
  // flushed.
  GdiFlush();
  picker::Picture24 copy(width, height);
  std::memcpy(copy.bytes.data(), bits, copy.bytes.size());
  // Reached after a failed copy too, so `picture` then has the window's size although the result
  // is false; the earlier returns leave it untouched.
  picture = std::move(copy);
  return copied;
}
