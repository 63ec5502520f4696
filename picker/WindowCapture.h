#pragma once
// Pictures of windows and bitmaps as the picker's pixel tables keep them:
// 24 bits a pixel, top row first.

#include <windows.h>

#include "picker/PickerLogic.h"
#include "ui/Handles.h"

// A 24-bit top-down bitmap whose pixels the program can reach directly.
ui::UniqueBitmap makeDib(int width, int height, void** bits);
// A top-down DIB holding a copy of `picture`; null for an empty picture.
ui::UniqueBitmap dibOf(const picker::Picture24& picture);
// The bitmap's pixels.
picker::Picture24 pictureOf(HBITMAP bitmap);
// Sizes `picture` to the window, frame and caption included, and copies the
// window's pixels into it; true when the copy succeeded.
bool CaptureWindow(HWND window, picker::Picture24& picture);
