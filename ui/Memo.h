#pragma once
// A multi-line text box whose text is a list of lines: optionally read-only,
// hidden, without a border or text margins, with a vertical scroll bar and a
// font of its own.

#include <optional>
#include <string>
#include <vector>

#include "ui/Colors.h"
#include "ui/Control.h"
#include "ui/Handles.h"

namespace ui {

struct MemoOptions {
  bool readOnly = false;
  bool visible = true;
  bool border = true;
  bool verticalScrollBar = false;
  // False: the text runs from edge to edge, so lines wrap at the box's
  // whole width and not a few pixels before it.
  bool textMargins = true;
  COLORREF color = kWhite;
  // An MS Sans Serif font of its own, this many pixels high; 0 keeps the
  // program's font.
  int fontPixelHeight = 0;
};

class Memo : public Control {
 public:
  Memo(Control& parent, const Bounds& bounds, const MemoOptions& options = {});

  void clear();
  // Each line is added below the last one, ending with a line break.
  void addLine(const std::string& line);
  void addLines(const std::vector<std::string>& lines);
  // The lines of the text, as added.
  std::vector<std::string> lines() const;
  // The lines as laid out in the box, a line wrapped at its width counting
  // as several.
  std::vector<std::string> displayedLines() const;

 protected:
  std::optional<LRESULT> reflected(UINT message, WPARAM wParam, LPARAM lParam) override;
  void dpiChanged() override;

 private:
  void takeFont();

  int fontPixelHeight_ = 0;
  bool textMargins_ = true;
  UniqueBrush brush_;
  UniqueFont font_;
};

}  // namespace ui
