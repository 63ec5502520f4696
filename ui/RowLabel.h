#pragma once
// A label that can be marked: its text turns to the warning colour and a
// tool tip over it gives the reason.

#include <string>

#include "ui/Handles.h"
#include "ui/Panel.h"
#include "ui/ToolTip.h"

namespace ui {

class RowLabel : public Label {
 public:
  RowLabel(Control& parent, int left, int top, const std::string& text, TextAlign align = TextAlign::left);

  // An empty reason clears the mark.
  void setMark(const std::string& reason);
  bool marked() const noexcept { return !reason_.empty(); }
  const std::string& reason() const noexcept { return reason_; }
  COLORREF textColor() const noexcept;

 protected:
  void paint(HDC dc, const RECT& client) override;

 private:
  TextAlign align_;
  std::string reason_;
  ToolTip reasonTip_;
};

}  // namespace ui
