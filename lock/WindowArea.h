#pragma once
// Which rectangle of the target window the lock confines the pointer to.

#include <optional>

#include "ui/Geometry.h"

namespace lock {

// Which part of the target window the lock holds: the whole visible frame,
// or only the client area inside title bar, menu and borders.
enum class WindowPart { frame, client };

// Where the rectangles of a window come from; each answers nothing when
// the system cannot tell.
class WindowRectSource {
 public:
  // The frame people see, without invisible resize borders.
  virtual std::optional<ui::Rect> visibleFrame() const = 0;
  // The whole window, frame and any invisible borders included.
  virtual std::optional<ui::Rect> windowRect() const = 0;
  // The client area in screen pixels.
  virtual std::optional<ui::Rect> clientArea() const = 0;

 protected:
  ~WindowRectSource() = default;
};

// The visible frame when the system gives a usable one, else the window's
// own rectangle; nothing when neither is known. For the client part, the
// client area when it is not empty, else the frame as for the whole window.
std::optional<ui::Rect> lockAreaOf(const WindowRectSource& source, WindowPart part = WindowPart::frame);

}  // namespace lock
