#pragma once
// The system's own push button and check box, and a picture taken from the
// program's resources.

#include <functional>
#include <optional>
#include <string>

#include "ui/ClickableControl.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/Handles.h"

namespace ui {

// The brush a system control paints its background with: the colour of the
// control it sits on, so it blends into panels and forms of any colour.
class ParentBackground {
 public:
  // The answer to WM_CTLCOLORSTATIC / WM_CTLCOLORBTN for `control`.
  LRESULT answer(const Control& control, HDC dc);

 private:
  UniqueBrush brush_;
  COLORREF brushColor_ = CLR_INVALID;
};

class PushButton : public ClickableControl {
 public:
  PushButton(Control& parent, const Bounds& bounds, const std::string& caption);

 protected:
  std::optional<LRESULT> reflected(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  ParentBackground background_;
};

// A click (mouse or space bar) toggles the box and then runs onClick;
// setChecked runs nothing.
class CheckBox : public Control {
 public:
  CheckBox(Control& parent, const Bounds& bounds, const std::string& caption);

  bool checked() const noexcept;
  void setChecked(bool checked) noexcept;

  std::function<void()> onClick;

 protected:
  std::optional<LRESULT> reflected(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  ParentBackground background_;
};

// A BITMAP resource drawn unscaled at the top left, the control sized to it.
// A missing resource leaves an empty control of no size.
class Image : public Control {
 public:
  Image(Control& parent, int left, int top, const char* resourceName);

  // Loaded when first needed: a picture that is never shown costs nothing.
  HBITMAP picture();

 protected:
  void paint(HDC dc, const RECT& client) override;
  void dpiChanged() override { picture_.reset(); }

 private:
  std::string resourceName_;
  UniqueBitmap picture_;
};

}  // namespace ui
