#pragma once
// What every clickable control shares: the click event, the cancel role that
// Escape uses, the modal result a click sets on its form, and, for controls
// that draw themselves, the press that becomes a click only when the button
// is released over the control it was pressed on.

#include <windows.h>

#include <functional>
#include <optional>

#include "ui/Control.h"

namespace ui {

class Form;

enum class ModalResult { none = 0, ok = 1, cancel = 2 };

class ClickableControl : public Control {
 public:
  using Control::Control;

  // Escape clicks a cancel control of its form.
  void setCancel(bool cancel);
  // Clicking sets the form's modal result before the click handler runs.
  void setModalResult(ModalResult result) noexcept { modalResult_ = result; }
  ModalResult modalResult() const noexcept { return modalResult_; }

  // A click by mouse, keyboard or code.
  virtual void click();
  std::function<void()> onClick;

 protected:
  // The form this control sits on, or null.
  Form* form() const noexcept;

  bool pressed() const noexcept { return pressed_; }
  // Handles the left button's press and release and the loss of the
  // capture; a release inside after a press here clicks. Other messages
  // give nothing.
  std::optional<LRESULT> trackPress(UINT message, LPARAM lParam);
  // The pressed state changed: repaint.
  virtual void pressChanged() { invalidate(); }

 private:
  ModalResult modalResult_ = ModalResult::none;
  bool pressed_ = false;
};

}  // namespace ui
