#pragma once
// A multi-line edit field that wraps lines longer than its width; its lines
// are read back as the field shows them.

#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/Handles.h"

namespace ui {

class Memo : public Control {
 public:
  // `fontPixelHeight`: an MS Sans Serif font of its own, this many pixels high.
  Memo(Control& parent, const Bounds& bounds, int fontPixelHeight);

  void clear();
  void addLine(const std::string& line);
  // The lines as laid out in the field, a wrapped line counting as several.
  std::vector<std::string> lines() const;

 private:
  UniqueFont font_;
};

}  // namespace ui
