#pragma once
// A box that stacks its children in one column, each as wide as the box's
// client area, and scrolls them with a flat vertical scroll bar that shows
// itself only when they do not fit.

#include "ui/Control.h"

namespace ui {

class ScrollBox : public Control {
 public:
  explicit ScrollBox(Control& parent);

  // Lays the children out again: after adding or removing one.
  void arrange();

  int contentHeight() const;
  int scrollPosition() const noexcept { return position_; }
  void scrollTo(int position);
  bool scrollBarShown() const;

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void dpiChanged() override { arrange(); }

 private:
  void updateScrollBar(int content);
  void placeChildren();

  int position_ = 0;
  bool arranging_ = false;
};

}  // namespace ui
