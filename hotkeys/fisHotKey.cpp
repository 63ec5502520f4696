#include "hotkeys/fisHotKey.h"

namespace {

// Every component has a window of its own, so one identifier serves all.
constexpr int kHotKeyId = 0;

}  // namespace

// Any hot key message reaching the window is this component's; the
// identifier is not looked at. An action's error ends in the application's
// error box, as with any message of our windows.
TfisHotKey::TfisHotKey()
    : window_("TfisHotKeyWindow", [this](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_HOTKEY && OnHotKey) OnHotKey(*this);
        return std::nullopt;
      }) {}

TfisHotKey::~TfisHotKey() { DoUnregister(); }

void TfisHotKey::Loaded() {
  if (Enabled_) DoRegister();
}

void TfisHotKey::setKey(TShortCut key) {
  if (key == Key_) return;
  Key_ = key;
  refused_ = false;
  DoUnregister();
  if (Enabled_) DoRegister();
}

void TfisHotKey::setSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  if (suspended)
    DoUnregister();
  else if (Enabled_)
    DoRegister();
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
  if (registered_ || suspended_) return;
  const UINT modifiers = shortcut::registrationModifiers(Key_);
  const UINT virtualKey = static_cast<UINT>((Key_ & shortcut::kKeyField) & 0xFF);
  registered_ = RegisterHotKey(handle(), kHotKeyId, modifiers, virtualKey) != FALSE;
  refused_ = !registered_;
}

// The registration counts as gone even if the system disagrees: there is
// nothing a user could do about it.
void TfisHotKey::DoUnregister() {
  if (!registered_) return;
  UnregisterHotKey(handle(), kHotKeyId);
  registered_ = false;
}
