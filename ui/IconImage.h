#pragma once
// An icon of the program's resources drawn at a fixed size on its parent's
// colour.

#include "ui/Control.h"
#include "ui/Handles.h"

namespace ui {

class IconImage : public Control {
 public:
  IconImage(Control& parent, int left, int top, int size, int resourceId);

 protected:
  void paint(HDC dc, const RECT& client) override;
  void dpiChanged() override { loadIcon(); }

 private:
  void loadIcon();

  int resourceId_;
  UniqueIcon icon_;
};

}  // namespace ui
