#include "hotkeys/HeldKeys.h"

#include <windows.h>

namespace {
// Faster than anyone can let go of a key and press it again.
constexpr UINT kPollInterval = 15;

bool down(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }
}  // namespace

HeldKeys::HeldKeys() : poll_(kPollInterval, false) {
  poll_.onTimer = [this] { poll(); };
}

bool HeldKeys::held(TShortCut shortCut) {
  if (!down(shortCut & 0xFF)) return false;
  if ((shortCut & shortcut::kShift) && !down(VK_SHIFT)) return false;
  if ((shortCut & shortcut::kCtrl) && !down(VK_CONTROL)) return false;
  if ((shortCut & shortcut::kAlt) && !down(VK_MENU)) return false;
  return true;
}

// A combination counts as let go as soon as any of its keys is up, so
// releasing only a modifier and pressing it again is a new press.
bool HeldKeys::firstReport(int action, TShortCut shortCut) {
  TShortCut& slot = holding_[static_cast<std::size_t>(action)];
  if (slot == shortCut && shortCut != 0 && held(shortCut)) return false;
  slot = held(shortCut) ? shortCut : 0;
  if (slot) poll_.setEnabled(true);
  return true;
}

void HeldKeys::poll() {
  bool any = false;
  for (TShortCut& slot : holding_) {
    if (slot && !held(slot)) slot = 0;
    any = any || slot != 0;
  }
  if (!any) poll_.setEnabled(false);
}
