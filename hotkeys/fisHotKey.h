#pragma once
// One system-wide keyboard shortcut: while it is registered, pressing the
// combination anywhere on the desktop raises OnHotKey in this program.

#include <windows.h>

#include <functional>

#include "hotkeys/ShortCut.h"
#include "ui/MessageWindow.h"

class TfisHotKey {
 public:
  TfisHotKey();
  ~TfisHotKey();
  TfisHotKey(const TfisHotKey&) = delete;
  TfisHotKey& operator=(const TfisHotKey&) = delete;

  // The owner has set every property: the shortcut is registered if enabled.
  void Loaded();

  TShortCut Key() const noexcept { return Key_; }
  // The same value again does nothing, not even a retry of a refused one.
  void setKey(TShortCut key);
  bool Enabled() const noexcept { return Enabled_; }
  void setEnabled(bool enabled);

  // Let go while the user types shortcuts, so that the keys reach the field
  // instead of acting; taken again when the typing is over.
  void setSuspended(bool suspended);
  bool suspended() const noexcept { return suspended_; }

  // Whether the system holds the current shortcut for this component now.
  bool registered() const noexcept { return registered_; }
  // Whether the system refused the current shortcut when last asked; a
  // suspension does not change the answer.
  bool refused() const noexcept { return refused_; }
  // The hidden window that receives the system's hot key message.
  HWND handle() const noexcept { return window_.handle(); }

  std::function<void(TfisHotKey& sender)> OnHotKey;

 private:
  void DoRegister();
  void DoUnregister();

  bool Enabled_ = true;
  TShortCut Key_ = 0;
  bool registered_ = false;
  bool refused_ = false;
  bool suspended_ = false;
  ui::MessageWindow window_;
};
