#pragma once
// The process-wide lock state that the tray form's lock engine, the settings
// window and the hot keys share. Only the user-interface thread touches it.

#include <windows.h>

#include <cstdint>

// Edges of the user rectangle in screen pixels.
struct TUserRect {
  int32_t x1 = 0;  // left
  int32_t x2 = 0;  // right
  int32_t y1 = 0;  // top
  int32_t y2 = 0;  // bottom
};

struct TLockState {
  int32_t LockMode = 1;  // 0 user rectangle, 1 monitor 1, 2 monitor 2, 3 window; drives the tray tip
  bool AreaConfirmed = false;
  bool EngineArmed = false;
  HWND TargetWindow = nullptr;
  bool LeftButtonDown = false;  // kept by the low-level mouse hook
  TUserRect UserRect;
};

TLockState& lockState();
