#pragma once
// A multi-line text box whose text is a list of lines, optionally read-only,
// without a border and with a vertical scroll bar.

#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/Handles.h"

namespace ui {

struct MemoOptions {
  bool readOnly = false;
  bool border = true;
  bool verticalScrollBar = false;
  COLORREF color = RGB(0xFF, 0xFF, 0xFF);
};

class Memo : public Control {
 public:
  Memo(Control& parent, const Bounds& bounds, const MemoOptions& options = {});

  void clear();
  // Each line is added below the last one, ending with a line break.
  void addLines(const std::vector<std::string>& lines);
  std::vector<std::string> lines() const;

 protected:
  std::optional<LRESULT> reflected(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  UniqueBrush brush_;
};

}  // namespace ui
