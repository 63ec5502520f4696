#pragma once
// Hears the "Move freely while held" key for the lock engine: a low-level
// keyboard hook, installed only while the lock is on and a key is chosen, so
// an unlocked Zentaro neither hooks nor polls the keyboard.

#include <windows.h>

#include "lock/FreeKey.h"
#include "ui/Handles.h"

namespace lock {

// Posted to the engine's window: the key changed the pointer's freedom.
inline constexpr UINT kFreeKeyChanged = WM_APP + 0x41;

class FreeKeyWatch {
 public:
  explicit FreeKeyWatch(HWND stepWindow) noexcept : stepWindow_(stepWindow) {}
  ~FreeKeyWatch();
  FreeKeyWatch(const FreeKeyWatch&) = delete;
  FreeKeyWatch& operator=(const FreeKeyWatch&) = delete;

  FreeKey key() const noexcept { return key_; }
  // Takes effect at once, also while the lock is on.
  void setKey(FreeKey key);
  // The lock's switch: the hook lives exactly while the lock is on.
  void setLocked(bool locked);

  // Whether the pointer is to be left free now.
  bool pointerFree() const noexcept { return state_.pointerFree(); }
  bool waitingForReturn() const noexcept { return state_.phase() == FreeKeyState::Phase::freeUntilBack; }
  void pointerBack() noexcept { state_.pointerBack(); }
  // The timer's look at the key: true when a release was lost.
  bool catchLostRelease();
  bool hooked() const noexcept { return static_cast<bool>(hook_); }

 private:
  static LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam);
  void see(WPARAM wParam, DWORD virtualKey) noexcept;
  void rearm();
  bool keyDownNow() const;

  static FreeKeyWatch* active_;

  HWND stepWindow_;
  FreeKey key_ = FreeKey::none;
  bool locked_ = false;
  FreeKeyState state_;
  ui::UniqueHook hook_;
};

}  // namespace lock
