#include "lock/FreeKeyWatch.h"

namespace lock {

namespace {

// The generic code and the left and right ones: the system reports either,
// depending on where the key press came from.
struct KeyCodes {
  DWORD generic;
  DWORD left;
  DWORD right;
};

constexpr KeyCodes codesOf(FreeKey key) {
  switch (key) {
    case FreeKey::ctrl:
      return {VK_CONTROL, VK_LCONTROL, VK_RCONTROL};
    case FreeKey::shift:
      return {VK_SHIFT, VK_LSHIFT, VK_RSHIFT};
    case FreeKey::alt:
      return {VK_MENU, VK_LMENU, VK_RMENU};
    case FreeKey::none:
      break;
  }
  return {0, 0, 0};
}

}  // namespace

FreeKeyWatch* FreeKeyWatch::active_ = nullptr;

FreeKeyWatch::~FreeKeyWatch() {
  if (active_ == this) active_ = nullptr;
}

void FreeKeyWatch::setKey(FreeKey key) {
  if (key == key_) return;
  key_ = key;
  rearm();
}

void FreeKeyWatch::setLocked(bool locked) {
  if (locked == locked_) return;
  locked_ = locked;
  rearm();
}

// A hook that fails to install leaves the key without effect; the lock
// itself works as before, so nothing is reported.
// The key's state is read once the hook is in: the system applies a key's
// change to that state only after the hooks have seen it, so every change
// is either in the state read or reaches the hook afterwards. Read before
// the hook, a release in between (the lock shortcut's Ctrl, let go as the
// lock goes on) was seen by neither, and the next press passed for a
// repeat of a key held since before the lock.
void FreeKeyWatch::rearm() {
  hook_.reset();
  state_.disarm();
  if (!locked_ || key_ == FreeKey::none) return;
  active_ = this;
  hook_.reset(SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHookProc, GetModuleHandleW(nullptr), 0));
  state_.arm(keyDownNow());
}

bool FreeKeyWatch::keyDownNow() const {
  return key_ != FreeKey::none && (GetAsyncKeyState(static_cast<int>(codesOf(key_).generic)) & 0x8000) != 0;
}

bool FreeKeyWatch::catchLostRelease() { return hooked() && state_.realState(keyDownNow()); }

// It runs for every key event of the desktop, the shortcuts' among them, so
// it calls nothing but the next hook and at most one post, and it never
// swallows a key: Ctrl, Shift and Alt are parts of shortcuts too.
LRESULT CALLBACK FreeKeyWatch::KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallNextHookEx(nullptr, code, wParam, lParam);
  if (code == HC_ACTION && active_) active_->see(wParam, reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode);
  return result;
}

void FreeKeyWatch::see(WPARAM wParam, DWORD virtualKey) noexcept {
  const KeyCodes codes = codesOf(key_);
  if (!hook_ || (virtualKey != codes.generic && virtualKey != codes.left && virtualKey != codes.right)) return;
  const int side = virtualKey == codes.right ? 1 : 0;
  const bool down = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
  if (down ? state_.keyDown(side) : state_.keyUp(side)) PostMessageW(stepWindow_, kFreeKeyChanged, 0, 0);
}

}  // namespace lock
