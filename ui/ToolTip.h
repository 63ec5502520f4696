#pragma once
// A tool tip over one control: made when it is first given a text, its text
// changed in place after that.

#include <windows.h>

#include <string>

#include "ui/Handles.h"

namespace ui {

class ToolTip {
 public:
  // `maxWidth` in pixels wraps long texts; 0 keeps them on one line.
  void setText(HWND control, const std::string& text, int maxWidth = 0);
  // An inactive tip never shows.
  void setActive(bool active) noexcept;
  HWND handle() const noexcept { return window_.get(); }
  const std::string& text() const noexcept { return text_; }

 private:
  std::string text_;  // the tip keeps a pointer to it
  UniqueWindow window_;
};

}  // namespace ui
