#include "picker/uselectWindow.h"

#include <vector>

#include "chrome/Colors.h"
#include "chrome/Styles.h"
#include "core/Globals.h"
#include "ui/Colors.h"
#include "ui/Screen.h"
#include "ui/WideText.h"

namespace {

constexpr int kClientWidth = 384;
constexpr int kClientHeight = 525;
constexpr int kBottomBarHeight = 39;  // and the frame's bottom line below it: 40

ui::Bounds at(int left, int top, int width, int height) { return {left, top, width, height}; }

ui::Panel& plainWhite(ui::Panel& panel) {
  panel.setColor(ui::kWhite);
  return panel;
}

}  // namespace

TFselectWindow::TFselectWindow()
    : ui::Form({.className = "TFselectWindow",
                .caption = "Zentaro",
                .clientWidth = kClientWidth,
                .clientHeight = kClientHeight,
                .stayOnTop = true,
                .keyPreview = true}),
      frame(*this, {.header = "   Select window ",
                    .headerPlace = chrome::HeaderPlace::frame,
                    .bottomBar = true,
                    .designedCloseLeft = kClientWidth - chrome::kCloseButtonSize}),
      TopPanel(frame.TopPanel),
      xClose(frame.xClose),
      Panel1(*frame.header),
      Panel3(frame.body),
      Panel2(*frame.bottomBar),
      XiButton1(Panel2, at(15, 8, 46, 25), {}, chrome::accentBorderedStyle()),
      XiButton2(Panel2, at(291, 8, 75, 25), "Close", chrome::accentBorderedStyle()),
      rebuild_(Panel3, Panel2, [this](const TileView& tile) { ImageClick(tile); }) {
  Panel2.setDesignedBounds(at(0, 0, kClientWidth, kBottomBarHeight));
  plainWhite(Panel3);
  realign();
  XiButton1.setGlyph("INFOGLYPH");
  XiButton1.onClick = [this] { sbtextClick(); };
  XiButton2.onClick = [this] { XiButton1Click(); };
  xClose.onClick = [this] { xCloseClick(); };
}

void TFselectWindow::dpiChanged() { rebuild_.dropFallbackPicture(); }

// Key preview is on from construction: the picker sees Escape before any
// of its controls.
void TFselectWindow::FormCreate() {}

// The picker rebuilds once per opening: a message box of its own or a
// switch to another program and back does not start it again.
void TFselectWindow::formActivate() {
  if (activatedThisOpening_) return;
  activatedThisOpening_ = true;
  FormActivate();
}

void TFselectWindow::formClose() { activatedThisOpening_ = false; }

LRESULT TFselectWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) rebuild_.stop();
  if (message == WM_SHOWWINDOW && !wParam) activatedThisOpening_ = false;
  // Once the picker is out of sight, the next opening's build is prepared.
  if (message == WM_WINDOWPOSCHANGED && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW))
    rebuild_.hideForNextBuild();
  return ui::Form::handleMessage(message, wParam, lParam);
}

void TFselectWindow::FormActivate() {
  if (!handle()) return;
  // Bringing the picker forward may activate it again: that is this opening.
  activatedThisOpening_ = true;
  frame.placeCloseButton();
  BringWindowToTop(handle());
  PickerState& state = pickerState();
  state.PickMade = 0;
  const std::vector<ui::Monitor> list = ui::monitors();
  const int monitorWidth = list.empty() ? ui::primaryScreenWidth() : list[0].width();
  const int monitorHeight = list.empty() ? ui::primaryScreenHeight() : list[0].height();
  const ui::Bounds b = bounds();
  const picker::Origin origin = picker::pickerOrigin(monitorWidth, monitorHeight, b.width, b.height);
  SetWindowPos(handle(), nullptr, origin.left, origin.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  state.PickedWindow = nullptr;
  if (!rebuild_.run()) return;
  // The modal loop has not started yet: a close asked for while the list was
  // built (Escape, the cross) is dropped, and the picker waits for a choice.
  setModalResult(ui::ModalResult::none);
}

void TFselectWindow::ImageClick(const TileView& tile) {
  PickerState& state = pickerState();
  state.PickedWindow = tile.window;
  state.PickMade = 1;
  close();
}

void TFselectWindow::FormKeyPress(char key) {
  if (key == 27) close();
}

bool TFselectWindow::formKeyDown(WPARAM key) {
  if (key != VK_ESCAPE) return false;
  FormKeyPress(27);
  return true;
}

void TFselectWindow::sbtextClick() {
  MessageBeep(MB_ICONINFORMATION);
  MessageBoxW(handle(), ui::wide(picker::explanationText()).c_str(), L"Zentaro", MB_OK | MB_ICONINFORMATION);
}

void TFselectWindow::XiButton1Click() { close(); }

void TFselectWindow::xCloseClick() { close(); }
