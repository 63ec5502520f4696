#include "hotkeys/fisHotKey.h"

#include "ui/Application.h"
#include "ui/Errors.h"

namespace {

constexpr char kWindowClass[] = "TfisHotKeyWindow";
constexpr char kComponentProperty[] = "Zentaro.fisHotKey";
// Every component has a window of its own, so one identifier serves all.
constexpr int kHotKeyId = 0;

void registerWindowClass() {
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExA(GetModuleHandleA(nullptr), kWindowClass, &existing)) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kWindowClass;
  if (!RegisterClassExA(&wc)) ui::throwLastError("Cannot register the hot key window class");
}

}  // namespace

TfisHotKey::TfisHotKey() {
  registerWindowClass();
  window_ = CreateWindowExA(0, kWindowClass, "", WS_POPUP, 0, 0, 0, 0, GetDesktopWindow(), nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  if (!window_) ui::throwLastError("Cannot create the hot key window");
  SetPropA(window_, kComponentProperty, this);
  previousProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TfisHotKey::HotKeyWndProc)));
}

TfisHotKey::~TfisHotKey() {
  DoUnregister();
  SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
  RemovePropA(window_, kComponentProperty);
  DestroyWindow(window_);
}

void TfisHotKey::Loaded() {
  if (Enabled_) DoRegister();
}

void TfisHotKey::setKey(TShortCut key) {
  if (key == Key_) return;
  Key_ = key;
  DoUnregister();
  if (Enabled_) DoRegister();
}

void TfisHotKey::setEnabled(bool enabled) {
  Enabled_ = enabled;
  if (enabled)
    DoRegister();
  else
    DoUnregister();
}

// Key 0 is not special: the system is asked and its answer recorded.
void TfisHotKey::DoRegister() {
  if (registered_) return;
  const UINT modifiers = shortcut::registrationModifiers(Key_);
  const UINT virtualKey = static_cast<UINT>((Key_ & shortcut::kKeyField) & 0xFF);
  registered_ = RegisterHotKey(window_, kHotKeyId, modifiers, virtualKey) != FALSE;
}

// The registration counts as gone even if the system disagrees: there is
// nothing a user could do about it.
void TfisHotKey::DoUnregister() {
  if (!registered_) return;
  UnregisterHotKey(window_, kHotKeyId);
  registered_ = false;
}

// Any hot key message reaching this window is this component's; the
// identifier is not looked at. An action's error ends in the error box here,
// not in user32.
LRESULT CALLBACK TfisHotKey::HotKeyWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  auto* self = static_cast<TfisHotKey*>(GetPropA(window, kComponentProperty));
  if (!self) return DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_HOTKEY && self->OnHotKey) {
    try {
      self->OnHotKey(*self);
    } catch (...) {
      ui::application().handleException();
    }
  }
  return CallWindowProcA(self->previousProc_, window, message, wParam, lParam);
}
