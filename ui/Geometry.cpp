/*
 * Computes a centred window's top-left corner.
 */
#include "ui/Geometry.h"

#include <algorithm>

namespace ui {

Point centredOrigin(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
  // Screen 1920, window 300 gives 810; an oversized window gets 0.
  return {std::max((screenWidth - windowWidth) / 2, 0), std::max((screenHeight - windowHeight) / 2, 0)};
}

}  // namespace ui
