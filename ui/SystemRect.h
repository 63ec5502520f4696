#pragma once
// Our rectangle and the system's, converted where a call takes or gives one.

#include <windows.h>

#include "ui/Geometry.h"

namespace ui {

inline RECT toRECT(const Rect& r) noexcept { return {r.left, r.top, r.right, r.bottom}; }
inline Rect fromRECT(const RECT& r) noexcept { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace ui
