#pragma once
// Tool tips over one or more controls, sharing one tip window: made when the
// first control is given a text, a control's text changed in place after
// that, and a control's tip taken away before the control goes.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>

#include "ui/Handles.h"

namespace ui {

class ToolTip {
 public:
  enum class Ampersands { markAccelerators, shown };
  explicit ToolTip(Ampersands ampersands = Ampersands::markAccelerators) noexcept : ampersands_(ampersands) {}

  // `maxWidth` in pixels wraps long texts; 0 keeps them on one line. The
  // first call decides it for every control.
  void setText(HWND control, const std::string& text, int maxWidth = 0);
  // A tip over one area of the control's client area only; given again
  // when the text or the area changes.
  void setAreaText(HWND control, const RECT& area, const std::string& text);
  void remove(HWND control) noexcept;
  // An inactive tip never shows.
  void setActive(bool active) noexcept;
  HWND handle() const noexcept { return window_.get(); }
  // The text last given.
  const std::string& text() const noexcept { return text_; }

 private:
  bool has(HWND control) const noexcept;
  void add(TTTOOLINFOW& tool, int maxWidth);

  Ampersands ampersands_;
  std::string text_;
  UniqueWindow window_;
};

}  // namespace ui
