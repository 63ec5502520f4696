#pragma once
// The settings window's pending grab: written by the grab overlay when a drag
// completes, applied by the settings window's OK.

#include <cstdint>

struct TGrabRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct TPendingGrab {
  bool AreaGrabbed = false;
  TGrabRect GrabRect;
  // Recomputed at every activation of the settings window; 0 before the first.
  int TotalMonitorWidth = 0;
  int MaxMonitorHeight = 0;
};

TPendingGrab& pendingGrab();
