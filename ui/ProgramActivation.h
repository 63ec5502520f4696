#pragma once
// Tells a form's activation as the program's active window apart from the
// user's return to it from another program: a form that was the program's
// active window when the program lost the foreground gets it back without
// being activated anew, as if it had never lost it.

#include <windows.h>

namespace ui {

class ProgramActivation {
 public:
  // Fed with every WM_SHOWWINDOW and WM_ACTIVATE of the form; true for an
  // activation that makes the form the program's active window.
  bool activates(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_SHOWWINDOW) {
      if (wParam) heldForProgram_ = false;
      return false;
    }
    if (message != WM_ACTIVATE) return false;
    if (LOWORD(wParam) == WA_INACTIVE) {
      heldForProgram_ = !ofThisThread(reinterpret_cast<HWND>(lParam));
      return false;
    }
    const bool anew = !heldForProgram_;
    heldForProgram_ = false;
    return anew;
  }

 private:
  // The system names no window when the one taking over belongs to another
  // program it does not tell about.
  static bool ofThisThread(HWND window) noexcept {
    return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
  }

  bool heldForProgram_ = false;
};

}  // namespace ui
