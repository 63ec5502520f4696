#pragma once
// "Set area": the desktop frozen in a picture, the overlay shown over it,
// and the rectangle drawn there handed back.

#include "ui/Form.h"
#include "ui/Geometry.h"

namespace settings {

// Moves `settings` off the screen for the picture, runs the overlay modally
// and puts `settings` back; the answer is the overlay's rectangle, drawn or
// not (PendingGrab says which).
ui::Rect grabArea(ui::Form& settings);

}  // namespace settings
