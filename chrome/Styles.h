#pragma once
// The four kinds of button of the borderless windows, with their colours per
// state.

#include "ui/XiButton.h"

namespace chrome {

enum class FlatVariant { settings, shortcuts };

const ui::ButtonScheme& captionCloseStyle();
const ui::ButtonScheme& accentBorderedStyle();  // shortcuts dialog, picker
const ui::ButtonScheme& accentPlainStyle();     // settings OK, the "Close" buttons
const ui::ButtonScheme& flatStyle(FlatVariant variant);

}  // namespace chrome
