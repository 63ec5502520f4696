#include "lock/WindowArea.h"

namespace lock {

namespace {

bool usable(const std::optional<ui::Rect>& r) noexcept { return r && r->right > r->left && r->bottom > r->top; }

}  // namespace

// The invisible resize borders of a framed window lie outside its visible
// frame: confined to the whole window rectangle, the pointer would reach
// them (or the desktop behind) and could resize the window by accident. An
// empty or inverted frame is no answer.
//
// A window without a client area (minimised, or rolled up to its title bar)
// still has a frame: holding that keeps the lock on the window, as it is
// without the option, rather than losing the window altogether.
std::optional<ui::Rect> lockAreaOf(const WindowRectSource& source, WindowPart part) {
  if (part == WindowPart::client)
    if (auto client = source.clientArea(); usable(client)) return client;
  if (auto frame = source.visibleFrame(); usable(frame)) return frame;
  return source.windowRect();
}

}  // namespace lock
