#pragma once
// Which rectangle of the target window the lock confines the pointer to.

#include <optional>

#include "ui/Geometry.h"

namespace lock {

// Where the two rectangles of a window come from; each answers nothing when
// the system cannot tell.
class WindowRectSource {
 public:
  // The frame people see, without invisible resize borders.
  virtual std::optional<ui::Rect> visibleFrame() const = 0;
  // The whole window, frame and any invisible borders included.
  virtual std::optional<ui::Rect> windowRect() const = 0;

 protected:
  ~WindowRectSource() = default;
};

// The visible frame when the system gives a usable one, else the window's
// own rectangle; nothing when neither is known.
std::optional<ui::Rect> lockAreaOf(const WindowRectSource& source);

}  // namespace lock
