#pragma once
// The label type the about box names; it is an ordinary label, registered
// under its own class name so outside tools can tell it apart.

#include "ui/StyledLabel.h"

namespace chrome {

class TLTISk : public ui::StyledLabel {
 public:
  TLTISk(ui::Control& parent, const ui::Bounds& bounds, const std::string& text, const ui::LabelStyle& style)
      : ui::StyledLabel(parent, bounds, text, style, "TLTISk") {}
};

}  // namespace chrome
