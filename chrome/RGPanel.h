#pragma once
// A panel that drags its window (or itself) when the left button is pressed
// on it: every caption bar is one.

#include "ui/Panel.h"

namespace chrome {

enum class TFloatingPanel { fpSelf, fpNone, fpParent };

class TRGPanel : public ui::Panel {
 public:
  TRGPanel(ui::Control& parent, const ui::Bounds& bounds, const std::string& caption = {});

  TFloatingPanel floatingPanel() const noexcept { return floatingPanel_; }
  void setFloatingPanel(TFloatingPanel value);

 protected:
  void mouseDown(ui::MouseButton button, POINT at) override;

 private:
  TFloatingPanel floatingPanel_ = TFloatingPanel::fpSelf;
};

}  // namespace chrome
