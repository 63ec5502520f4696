#pragma once
// Bitmaps from the program's resources, drawn with a transparent colour.

#include <windows.h>

#include "ui/Handles.h"

namespace ui {

// Loads a BITMAP resource of this module by name; empty if it is missing.
UniqueBitmap loadResourceBitmap(const char* name);

SIZE bitmapSize(HBITMAP bitmap);

// The size of a BITMAP resource, read from its header without loading it.
SIZE resourceBitmapSize(const char* name);

// The colour of the bottom-left pixel, which bitmaps treat as transparent.
COLORREF bottomLeftColor(HBITMAP bitmap);

// Draws the part (sourceX, 0, width, height) of `bitmap` at (x, y), leaving
// the pixels of `transparent` colour untouched.
void drawTransparent(HDC dc, HBITMAP bitmap, int x, int y, int sourceX, int width, int height, COLORREF transparent);

}  // namespace ui
