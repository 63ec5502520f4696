#pragma once
// The label type the about box names; it is an ordinary label.

#include "ui/Panel.h"

namespace chrome {

class TLTISk : public ui::Label {
 public:
  using ui::Label::Label;
};

}  // namespace chrome
