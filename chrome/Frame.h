#pragma once
// The common look of the borderless windows: a caption bar that drags the
// window, its close button, an optional section header, one-pixel frame
// lines, an optional bottom bar, and the body that holds the window's own
// controls.

#include <optional>
#include <string>

#include "chrome/RGPanel.h"
#include "ui/Form.h"
#include "ui/Panel.h"
#include "ui/XiButton.h"

namespace chrome {

inline constexpr int kCaptionHeight = 26;
inline constexpr int kCloseButtonSize = 30;
inline constexpr int kHeaderHeight = 20;
inline constexpr int kBottomBarHeight = 40;

enum class HeaderPlace { none, frame, body };

struct FrameOptions {
  std::string caption = "   Zentaro";
  std::string header;  // section header text
  HeaderPlace headerPlace = HeaderPlace::frame;
  bool headerBottomLine = true;
  bool bottomBar = false;
  int designedCloseLeft = 0;  // where the close button sits until the first activation
};

class Frame {
 public:
  Frame(ui::Form& form, const FrameOptions& options);

  // Puts the close button flush with the caption bar's right end; windows
  // call it whenever they become active.
  void placeCloseButton();

  TRGPanel TopPanel;
  ui::TXiButton xClose;
  ui::Panel bottomLine;
  ui::Panel leftLine;
  ui::Panel rightLine;
  ui::Panel body;
  std::optional<ui::Panel> header;
  std::optional<ui::Panel> bottomBar;
};

}  // namespace chrome
