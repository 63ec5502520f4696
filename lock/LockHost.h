#pragma once
// What the lock engine needs of the windows around it, and nothing more: a
// way to ask the user to choose (the settings window), and the place that
// shows the lock's state (the tray). The engine includes no window of the
// program; the windows implement these.

#include <string>

namespace lock {

class ChoicePrompt {
 public:
  // While the user is choosing, the engine applies nothing.
  virtual bool choosing() const = 0;
  // The choice was never confirmed: the user is asked to make it.
  virtual void askToChoose() = 0;

 protected:
  ~ChoicePrompt() = default;
};

class LockDisplay {
 public:
  // The lock's switch: the menu's check mark and the icon.
  virtual void showLocked(bool locked) = 0;
  virtual void showTip(const std::string& text) = 0;
  // A short message from the tray icon that the user sees without pointing
  // at it: why a shortcut did nothing.
  virtual void showNotice(const std::string& text) = 0;

 protected:
  ~LockDisplay() = default;
};

}  // namespace lock
