#include "lock/WindowArea.h"

namespace lock {

// The invisible resize borders of a framed window lie outside its visible
// frame: confined to the whole window rectangle, the pointer would reach
// them (or the desktop behind) and could resize the window by accident. An
// empty or inverted frame is no answer.
std::optional<ui::Rect> lockAreaOf(const WindowRectSource& source) {
  if (const auto frame = source.visibleFrame(); frame && frame->right > frame->left && frame->bottom > frame->top)
    return frame;
  return source.windowRect();
}

}  // namespace lock
