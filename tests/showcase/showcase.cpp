// A developer's window that shows the shared chrome and every button style
// in each state, for screenshots. Not reachable from the product.

#include <windows.h>

#include <memory>
#include <vector>

#include "chrome/BtChkBox.h"
#include "chrome/Colors.h"
#include "chrome/Frame.h"
#include "chrome/Styles.h"
#include "ui/Application.h"
#include "ui/Edit.h"
#include "ui/UpDown.h"

namespace {

// A button frozen in one state, so all states can be seen at once.
class FrozenButton : public ui::TXiButton {
 public:
  // The scheme is altered before the base class receives it. The helper is static because it runs
  // while the base is not yet constructed.
  FrozenButton(ui::Control& parent, const ui::Bounds& b, const std::string& caption, ui::ButtonScheme scheme,
               ui::ButtonState state)
      : ui::TXiButton(parent, b, caption, freeze(scheme, state)) {}

 private:
  static ui::ButtonScheme freeze(ui::ButtonScheme scheme, ui::ButtonState state) {
    // Copied out before the assignments below overwrite the scheme it comes from.
    const ui::ButtonColors chosen = state == ui::ButtonState::hot       ? scheme.hot
                                    : state == ui::ButtonState::pressed ? scheme.pressed
                                                                        : scheme.normal;
    // With all three states alike, hovering over or pressing the button leaves its colours as they
    // are. The scheme was passed by value, so the shared style is untouched.
    scheme.normal = scheme.hot = scheme.pressed = chosen;
    return scheme;
  }
};

class Showcase : public ui::Form {
 public:
  Showcase()
      : ui::Form({.className = "TChromeShowcase",
                  .caption = "   Zentaro",
                  .clientWidth = 567,
                  .clientHeight = 394,
                  .centred = true}),
        frame(
            *this,
            {.header = "   Set cursor lock area", .headerPlace = chrome::HeaderPlace::body, .designedCloseLeft = 538}) {
    // Names and states are parallel: both are indexed by column, while the schemes are indexed by
    // row.
    const char* names[] = {"Normal", "Mouse over", "Pressed"};
    const ui::ButtonState states[] = {ui::ButtonState::normal, ui::ButtonState::hot, ui::ButtonState::pressed};
    const ui::ButtonScheme* schemes[] = {&chrome::accentBorderedStyle(), &chrome::accentPlainStyle(),
                                         &chrome::flatStyle(chrome::FlatVariant::settings),
                                         &chrome::flatStyle(chrome::FlatVariant::shortcuts)};
    // Rows are styles and columns are states. The last button stands at 300 + 2 * 85 = 470, 40 + 3
    // * 35 = 145 and ends at y = 170, which leaves room for the close buttons at 190.
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 3; ++column)
        buttons.push_back(std::make_unique<FrozenButton>(frame.body,
                                                         ui::Bounds{300 + column * 85, 40 + row * 35, 75, 25},
                                                         names[column], *schemes[row], states[column]));
    for (int column = 0; column < 3; ++column) {
      auto close = std::make_unique<FrozenButton>(frame.body, ui::Bounds{300 + column * 85, 190, 30, 30}, "",
                                                  chrome::captionCloseStyle(), states[column]);
      // The close buttons have an empty caption and show this glyph instead. It is set before the
      // pointer is moved into the list, after which the local one is empty.
      close->setGlyph("XCLOSE");
      buttons.push_back(std::move(close));
    }
    // The constructor body runs after all members are built, so the boxes and the up-down declared
    // further down can already be used here.
    RB0.setChecked(true);
    ud1.onClick = [](ui::UpDownDirection) {};
  }

 protected:
  void formActivate() override { frame.placeCloseButton(); }

 public:
  // Must stay the first of these members: the controls below take its body as their parent.
  // Destruction runs in reverse, so they are gone before the frame is.
  chrome::Frame frame;
  chrome::TBitCheckBox RB0{frame.body, {56, 51, 113, 17}, "User defined "};
  chrome::TBitCheckBox RB1{frame.body, {56, 96, 97, 17}, "Monitor 1"};
  chrome::TBitCheckBox RB2{frame.body, {56, 141, 97, 17}, "Monitor 2"};
  ui::Edit e1{frame.body, {56, 200, 41, 21}, "100", {.readOnly = true}};
  // Takes the edit as an argument, so the edit has to be declared before it.
  ui::UpDown ud1{frame.body, e1, 0, 32767, 100};
  std::vector<std::unique_ptr<FrozenButton>> buttons;
};

// The picker's frame: header in the frame and a bottom bar with its button.
class BottomBarShowcase : public ui::Form {
 public:
  BottomBarShowcase()
      : ui::Form({.className = "TChromeShowcase2", .caption = "   Zentaro", .clientWidth = 384, .clientHeight = 525}),
        frame(*this, {.header = "   Select window ", .bottomBar = true, .designedCloseLeft = 355}) {
    frame.body.setColor(chrome::kContent);
    // Only the position changes; the zero width and height are ignored because of SWP_NOSIZE.
    SetWindowPos(handle(), nullptr, 1300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }

 protected:
  void formActivate() override { frame.placeCloseButton(); }

 public:
  chrome::Frame frame;
  // The bar is dereferenced here, so this member depends on the frame being declared first and on
  // the bottom bar being requested in its options.
  ui::TXiButton close{*frame.bottomBar, {154, 8, 75, 25}, "Close", chrome::accentBorderedStyle()};
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int) {
  ui::Application& application = ui::application();
  // Runs before either form is constructed, since their constructors already create controls.
  application.initialize();
  Showcase form;
  BottomBarShowcase second;
  // The main form is named before the message loop starts. Both forms are locals that outlive the
  // loop, and the second is destroyed before the first.
  application.setMainForm(&form);
  second.show();
  form.show();
  application.run();
  return 0;
}
