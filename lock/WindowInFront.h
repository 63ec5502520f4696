#pragma once
// The window in front as "Lock Window In Front" and "/front" take it: the
// system's facts about it and its owners, judged by the rules of
// FrontWindow.

#include <windows.h>

#include <string>

#include "lock/FrontWindow.h"

namespace lock {

struct FrontTarget {
  HWND window = nullptr;
  FrontRefusal refusal = FrontRefusal::noWindow;
};

// The top-level owner of the window in front, or why it cannot be the
// lock's target.
FrontTarget windowInFront();

// The same for a given window (the one in front when a command arrived).
FrontTarget targetFor(HWND front);

// A window's title, whole, as UTF-8.
std::string windowTitle(HWND window);

}  // namespace lock
