#pragma once
// The rectangle of a real window that the window lock confines the pointer
// to.

#include <windows.h>

#include <optional>

#include "ui/Geometry.h"

namespace lock {

// The window's visible frame where the desktop window manager tells it, else
// its own rectangle; nothing when the window cannot be asked.
std::optional<ui::Rect> lockAreaOfWindow(HWND window);

// The whole monitor that shows most of `area`, or the nearest one.
RECT monitorShowing(const ui::Rect& area);

}  // namespace lock
