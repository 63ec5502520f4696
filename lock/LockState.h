#pragma once
// The lock's shared state: what the lock engine, the settings window and the
// hot keys read and write. Only the user-interface thread touches it.

#include <windows.h>

#include <cstdint>

#include "lock/LockModes.h"
#include "ui/Geometry.h"

// Edges of the user rectangle in screen pixels, named as the settings file
// names them.
struct UserRect {
  int32_t x1 = 0;  // left
  int32_t x2 = 0;  // right
  int32_t y1 = 0;  // top
  int32_t y2 = 0;  // bottom

  static UserRect of(const ui::Rect& r) noexcept { return {r.left, r.right, r.top, r.bottom}; }
  ui::Rect rect() const noexcept { return {x1, y1, x2, y2}; }
};

struct LockState {
  int32_t LockMode = lock::kModeMonitor1;  // drives the tray tip
  bool AreaConfirmed = false;
  bool EngineArmed = false;
  HWND TargetWindow = nullptr;
  bool LeftButtonDown = false;  // kept by the low-level mouse hook
  ::UserRect UserRect;
};
