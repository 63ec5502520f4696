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

namespace ui {

// The same distinction for a form whose activation steps must also run when
// it is shown while still the system's active window. A hidden window can
// stay the active one (Wine keeps it when the window it handed activation
// to refuses it); showing it again then brings no activation message, so the
// steps are posted to run once it is shown.
class ShownActivation {
 public:
  enum class Step {
    pass,           // the form handles the message as usual
    runActivation,  // the posted request: run the activation steps now
    noActivation,   // a return to the program's active window: no steps
  };

  // Fed with every message of `form`; `shown` tells whether it is visible.
  Step see(HWND form, bool shown, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_SHOWWINDOW) {
      if (!wParam)
        programActive_ = false;
      else if (GetActiveWindow() == form)
        PostMessageW(form, kShownWhileActive, 0, 0);
    }
    if (message == kShownWhileActive) {
      const bool run = shown && !programActive_;
      if (run) programActive_ = true;
      return run ? Step::runActivation : Step::noActivation;
    }
    if (message == kHandOnToModal) {
      handOnToModal(form);
      return Step::noActivation;
    }
    if (message != WM_ACTIVATE) return Step::pass;
    if (LOWORD(wParam) == WA_INACTIVE) {
      if (ofThisThread(reinterpret_cast<HWND>(lParam))) programActive_ = false;
      return Step::pass;
    }
    // While a modal window of the program blocks the form, an activation
    // (the system's focus event for it arriving late) is no return to it:
    // the modal window gets it back, once this activation has ended.
    if (!IsWindowEnabled(form)) {
      PostMessageW(form, kHandOnToModal, 0, 0);
      return Step::noActivation;
    }
    if (programActive_) return Step::noActivation;
    programActive_ = true;
    return Step::pass;
  }

  static constexpr UINT kShownWhileActive = WM_APP + 0x120;
  static constexpr UINT kHandOnToModal = WM_APP + 0x121;

 private:
  static void handOnToModal(HWND form) noexcept {
    if (GetActiveWindow() != form || IsWindowEnabled(form)) return;
    if (const HWND modal = shownEnabledOwnedBy(form)) SetActiveWindow(modal);
  }

  // GW_ENABLEDPOPUP, which Wine does not answer.
  struct OwnedSearch {
    HWND owner;
    HWND found;
  };
  static HWND shownEnabledOwnedBy(HWND owner) noexcept {
    OwnedSearch search{owner, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), takeShownEnabledOwned, reinterpret_cast<LPARAM>(&search));
    return search.found;
  }
  static BOOL CALLBACK takeShownEnabledOwned(HWND window, LPARAM lParam) noexcept {
    auto* search = reinterpret_cast<OwnedSearch*>(lParam);
    if (GetWindow(window, GW_OWNER) != search->owner || !IsWindowVisible(window) || !IsWindowEnabled(window))
      return TRUE;
    search->found = window;
    return FALSE;
  }

  // A window of this thread is one of the program's; one of another program
  // may come as null.
  static bool ofThisThread(HWND window) noexcept {
    return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
  }

  bool programActive_ = false;  // the form was the program's active one last
};

}  // namespace ui
