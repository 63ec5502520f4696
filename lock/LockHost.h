#pragma once
// What the lock engine needs of the windows around it, and nothing more: the
// window where the user chooses the mode (the settings window), and the
// place that shows the lock's state (the tray). The engine includes no
// window of the program; the windows implement these.

#include <cstdint>
#include <optional>
#include <string>

namespace lock {

class ModeChooser {
 public:
  // The mode whose box is checked, or nothing.
  virtual std::optional<int32_t> checkedMode() const = 0;
  // "Only while it is in front": in window mode the pointer goes free while
  // another program's window is in front.
  virtual bool onlyInFront() const = 0;
  // While the user is choosing, the engine applies nothing.
  virtual bool choosing() const = 0;
  // The area was never confirmed: the user is asked to choose.
  virtual void askToChoose() = 0;
  // The target window is gone: no mode is chosen and nothing is described.
  virtual void forgetTarget() = 0;
  // "Remember the program": the executable whose windows the window lock
  // holds whenever one shows; empty when only the chosen window counts.
  virtual const std::string& rememberedProgram() const = 0;
  // "Lock to its monitor": the whole monitor that shows most of the target
  // rather than the target's frame.
  virtual bool lockToMonitor() const = 0;
  // The lock found a window of the remembered program and holds it now.
  virtual void targetFound() = 0;

 protected:
  ~ModeChooser() = default;
};

class LockDisplay {
 public:
  // The lock's switch: the menu's check mark and the icon.
  virtual void showLocked(bool locked) = 0;
  virtual void showTip(const std::string& text) = 0;

 protected:
  ~LockDisplay() = default;
};

}  // namespace lock
