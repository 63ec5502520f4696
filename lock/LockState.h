#pragma once
// What the low-level mouse hook keeps for the lock: the left button's state.
// Only the user-interface thread touches it.

struct LockState {
  bool LeftButtonDown = false;  // kept by the low-level mouse hook
};
