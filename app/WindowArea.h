#pragma once
// Which rectangle of the target window the lock confines the pointer to.

#include <cstdint>
#include <optional>

namespace lock {

struct AreaRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const AreaRect&) const = default;
};

// Where the two rectangles of a window come from; each answers nothing when
// the system cannot tell.
class WindowRectSource {
 public:
  // The frame people see, without invisible resize borders.
  virtual std::optional<AreaRect> visibleFrame() const = 0;
  // The whole window, frame and any invisible borders included.
  virtual std::optional<AreaRect> windowRect() const = 0;

 protected:
  ~WindowRectSource() = default;
};

// The visible frame when the system gives a usable one, else the window's
// own rectangle; nothing when neither is known.
std::optional<AreaRect> lockAreaOf(const WindowRectSource& source);

}  // namespace lock
