#pragma once
// "Set area": the desktop frozen in a picture, the overlay shown over it,
// and the rectangle drawn there handed back.

#include <vector>

#include "ui/Form.h"
#include "ui/Geometry.h"

namespace settings {

// The picture's size for the next grab: all monitors' width side by side
// and the tallest one's height.
void measureForGrab(const std::vector<ui::Rect>& monitors);

// Moves `settings` off the screen for the picture, runs the overlay modally
// and puts `settings` back; the answer is the overlay's rectangle, drawn or
// not (PendingGrab says which).
ui::Rect grabArea(ui::Form& settings);

}  // namespace settings
