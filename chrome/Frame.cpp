/*
 * Builds the shared surround of a borderless window by creating its panels on the form, styling
 * and aligning them, and then asking the form for one layout pass. The header and bottom bar exist
 * only when the options ask for them, so their optionals may be empty. The close button's final
 * position is set separately by placeCloseButton().
 */
#include "chrome/Frame.h"

#include "chrome/Colors.h"
#include "chrome/Styles.h"

namespace chrome {

namespace {

ui::Panel& line(ui::Panel& panel, ui::Align align) {
  panel.setColor(kFrameLine);
  panel.setAlign(align);
  return panel;
}

void styleHeader(ui::Panel& header, bool bottomLine) {
  header.setAlign(ui::Align::top);
  header.setColor(kBody);
  header.setBold(true);
  header.setCaptionAlign(ui::TextAlign::left);
  header.setTextColor(kText);
  ui::EdgeLines lines{kFrameLine, std::nullopt, kFrameLine, std::nullopt};
  if (bottomLine) lines.bottom = kSeparator;
  header.setEdgeLines(lines);
}

}  // namespace

// TopPanel must be built before xClose, which takes it as parent; the declaration order in the
// class ensures this. The button is 30 high at y = -2 in a 26-high bar, so it overhangs by 2
// pixels above and below.
Frame::Frame(ui::Form& form, const FrameOptions& options)
    : TopPanel(form, {0, 0, form.designedClientWidth(), kCaptionHeight}, options.caption),
      xClose(TopPanel, {options.designedCloseLeft, -2, kCloseButtonSize, kCloseButtonSize}, {}, captionCloseStyle()),
      bottomLine(form, {0, 0, 1, 1}),
      leftLine(form, {0, 0, 1, 1}),
      rightLine(form, {0, 0, 1, 1}),
      body(form, {0, 0, 1, 1}) {
  TopPanel.setAlign(ui::Align::top);
  TopPanel.setColor(kCaptionBackground);
  TopPanel.setTextColor(kCaptionText);
  TopPanel.setBold(true);
  TopPanel.setCaptionAlign(ui::TextAlign::left);
  TopPanel.setFloatingPanel(TFloatingPanel::fpParent);

  xClose.setGlyph("XCLOSE");
  xClose.setCancel(true);
  // Captures the form by reference, so the form must outlive this handler.
  xClose.onClick = [&form] { form.close(); };

  line(bottomLine, ui::Align::bottom);
  line(leftLine, ui::Align::left);
  line(rightLine, ui::Align::right);
  body.setColor(kBody);
  body.setAlign(ui::Align::client);

  if (options.headerPlace != HeaderPlace::none) {
    // The cast gives both branches a common type, as a form and a panel are different classes.
    ui::Control& owner = options.headerPlace == HeaderPlace::frame ? static_cast<ui::Control&>(form) : body;
    header.emplace(owner, ui::Bounds{0, 0, owner.designedClientSize().cx, kHeaderHeight}, options.header);
    styleHeader(*header, options.headerBottomLine);
  }
  if (options.bottomBar) {
    bottomBar.emplace(form, ui::Bounds{0, 0, form.designedClientWidth(), kBottomBarHeight});
    bottomBar->setAlign(ui::Align::bottom);
    bottomBar->setColor(kBody);
    bottomBar->setEdgeLines({kFrameLine, kSeparator, kFrameLine, std::nullopt});
  }
  form.realign();
}

// Uses current widths: a bar 400 wide and a button 30 wide give a left of 370.
void Frame::placeCloseButton() { xClose.setLeft(TopPanel.width() - xClose.width()); }

}  // namespace chrome
