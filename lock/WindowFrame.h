#pragma once
// The rectangle of a real window that the window lock confines the pointer
// to.

#include <windows.h>

#include <optional>

#include "lock/WindowArea.h"
#include "ui/Geometry.h"

namespace lock {

// The window's visible frame where the desktop window manager tells it, else
// its own rectangle; nothing when the window cannot be asked. For the client
// part, its client area when it has one (see lockAreaOf).
std::optional<ui::Rect> lockAreaOfWindow(HWND window, WindowPart part = WindowPart::frame);

// The window's client area in screen pixels; nothing when the window cannot
// be asked or its client area is empty.
std::optional<ui::Rect> clientAreaOfWindow(HWND window);

// The whole monitor that shows most of `area`, or the nearest one.
RECT monitorShowing(const ui::Rect& area);

}  // namespace lock
