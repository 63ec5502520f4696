#pragma once
// Bitmaps from the program's resources, drawn with a transparent colour.

#include <windows.h>

#include "ui/Handles.h"

namespace ui {

// Loads a BITMAP resource of this module by name; empty if it is missing.
UniqueBitmap loadResourceBitmap(const char* name);

// The picture for a monitor of `dpi` dots per inch, never stretched blurry.
// A picture NAME may come with variants "NAME_125", "NAME_150", "NAME_175",
// "NAME_200", each drawn for that percentage at exactly scaled(size, dpi)
// (ui/Scale.h) of NAME's size, so it fills the box the layout scales for it.
//  - The variant whose size is the scaled size is returned as it is; at 96
//    DPI that is NAME itself, exactly as the one-argument form loads it.
//  - Otherwise a key-coloured glyph (every picture but the two below) is the
//    largest variant no larger than the scaled size, or NAME itself when none
//    is, unscaled: the caller centres it in its box. Resampling would blend
//    edge pixels into colours near the key that no longer count as
//    transparent, and nearest-neighbour at an uneven ratio doubles some rows
//    and not others, so the knob of a switch would come out lopsided; a
//    margin of a pixel or two in the box costs nothing.
//  - FALLBACK and FIRSTRUN have no key colour: they come at the scaled size,
//    reduced with HALFTONE from the smallest variant that covers it (past the
//    largest variant, that one enlarged).
UniqueBitmap loadResourceBitmap(const char* name, int dpi);

SIZE bitmapSize(HBITMAP bitmap);

// The size of a BITMAP resource, read from its header without loading it.
SIZE resourceBitmapSize(const char* name);

// The size of what loadResourceBitmap(name, dpi) returns, without loading it.
SIZE resourceBitmapSize(const char* name, int dpi);

// The colour of the bottom-left pixel, which bitmaps treat as transparent.
COLORREF bottomLeftColor(HBITMAP bitmap);

// Draws the part (sourceX, 0, width, height) of `bitmap` at (x, y), leaving
// the pixels of `transparent` colour untouched.
void drawTransparent(HDC dc, HBITMAP bitmap, int x, int y, int sourceX, int width, int height, COLORREF transparent);

}  // namespace ui
