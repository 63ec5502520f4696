#pragma once
// The settings window's pending grab: written by the grab overlay when a drag
// completes, applied by the settings window's OK.

#include "ui/Geometry.h"

struct PendingGrab {
  bool AreaGrabbed = false;
  ui::Rect GrabRect;
  // Recomputed at every activation of the settings window; 0 before the first.
  int TotalMonitorWidth = 0;
  int MaxMonitorHeight = 0;
};
