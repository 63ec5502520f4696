#include "picker/uselectWindow.h"

#include <chrono>
#include <iterator>

#include "chrome/Colors.h"
#include "chrome/Styles.h"
#include "core/Globals.h"
#include "lock/ProcessPath.h"
#include "picker/WindowCapture.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Colors.h"
#include "ui/Screen.h"
#include "ui/TextMeasure.h"
#include "ui/WideText.h"

namespace {

constexpr int kClientWidth = 384;
constexpr int kClientHeight = 525;
constexpr int kBottomBarHeight = 39;  // and the frame's bottom line below it: 40
constexpr int kTileHeight = 150;
constexpr int kFarBelow = 100000;
// Input is let in during a rebuild at most this often: each look at the
// queue costs a call into the window server, which under Wine added up to
// a fifth of an opening when made twice per tile.
constexpr auto kMessageInterval = std::chrono::milliseconds(15);
constexpr COLORREF kWhite = ui::kWhite;
constexpr COLORREF kRowColour = RGB(101, 104, 120);
constexpr COLORREF kSeparatorColour = RGB(228, 228, 228);
constexpr char kProgramManager[] = "Program Manager";

ui::Bounds at(int left, int top, int width, int height) { return {left, top, width, height}; }

ui::Panel& plainWhite(ui::Panel& panel) {
  panel.setColor(kWhite);
  return panel;
}

// Hidden windows are passed over first: reading another thread's title is a
// message to it, and most top-level windows are hidden.
BOOL CALLBACK CollectWindow(HWND window, LPARAM) {
  if (!IsWindowVisible(window)) return TRUE;
  PickerState& state = pickerState();
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  wchar_t className[255]{};
  GetClassNameW(window, className, static_cast<int>(std::size(className)));
  wchar_t title[255]{};
  GetWindowTextW(window, title, static_cast<int>(std::size(title)));
  picker::recordWindow(*state.WindowTable, state.WindowCount,
                       {picker::textOrEmpty(ui::narrow(className)), handleText(window), std::to_string(processId),
                        picker::textOrEmpty(ui::narrow(title))});
  return TRUE;
}

void startEnumeration() {
  PickerState& state = pickerState();
  state.WindowTable = std::make_unique<picker::arDAta>();
  state.WindowCount = 0;
  EnumWindows(CollectWindow, 0);
}

}  // namespace

std::string handleText(HWND window) { return std::to_string(ui::handleValue(window)); }

int PanelTextWidth(const ui::Panel& panel) { return ui::lineExtent(panel.handle(), panel.font(), panel.text()).cx; }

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
      XiButton2(Panel2, at(291, 8, 75, 25), "Close", chrome::accentBorderedStyle()) {
  Panel2.setDesignedBounds(at(0, 0, kClientWidth, kBottomBarHeight));
  plainWhite(Panel3);
  realign();
  XiButton1.setGlyph("INFOGLYPH");
  XiButton1.onClick = [this] { sbtextClick(); };
  XiButton2.onClick = [this] { XiButton1Click(); };
  xClose.onClick = [this] { xCloseClick(); };
}

// A new scale drops the fallback picture; the next window that needs it
// reads the one drawn for that scale.
void TFselectWindow::dpiChanged() {
  Image1.reset();
  fallback_ = {};
}

// Read at the first window that shows nothing of its own: the picker waits
// hidden from start-up, and many openings never need it.
const picker::Picture24& TFselectWindow::fallbackPicture() {
  if (!Image1) {
    Image1 = ui::loadResourceBitmap("FALLBACK", dpi());
    fallback_ = pictureOf(Image1.get());
  }
  return fallback_;
}

// A rebuild still running when the picker goes must not go on afterwards.
TFselectWindow::~TFselectWindow() {
  ++pickerRebuilds();
  destroyTiles();
}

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
  if (message == WM_DESTROY) ++pickerRebuilds();
  if (message == WM_SHOWWINDOW && !wParam) activatedThisOpening_ = false;
  // Once the picker is out of sight, the column and the bottom bar are
  // hidden for the next opening's build: done now, it costs no repaint.
  if (message == WM_WINDOWPOSCHANGED && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW)) {
    Panel2.setVisible(false);
    if (TileBox) TileBox->setVisible(false);
  }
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
  profile_ = {};
  const picker::PhaseTimer total(profile_.total);
  if (!rebuild()) return;
  {
    const picker::PhaseTimer timer(profile_.showing);
    Panel2.setVisible(true);
  }
  // The modal loop has not started yet: a close asked for while the list was
  // built (Escape, the cross) is dropped, and the picker waits for a choice.
  setModalResult(ui::ModalResult::none);
}

// False when a newer rebuild or the picker's end overtook this one. The
// column stays hidden while it is built, so it is arranged once, at the end.
bool TFselectWindow::rebuild() {
  const uint32_t generation = ++pickerRebuilds();
  PickerState& state = pickerState();
  lastMessages_ = {};
  {
    const picker::PhaseTimer timer(profile_.hiding);
    Panel2.setVisible(false);
    prepareTileBox();
  }
  {
    const picker::PhaseTimer timer(profile_.listing);
    startEnumeration();
  }
  state.TileNumber = 0;
  if (state.WindowCount == 0) return false;
  for (int32_t k = 0; k < state.WindowCount; ++k) {
    // One window that cannot be shown costs its own tile only.
    try {
      xadd();
      if (pickerRebuilds() != generation) return false;
      picker::Picture24 thumbnail;
      HWND window = nullptr;
      const bool show = FillTile(k, thumbnail, window);
      if (pickerRebuilds() != generation) return false;
      if (!show) {
        const picker::PhaseTimer timer(profile_.tiles);
        dropTile(k);
      } else if (Tile* t = tiles_[static_cast<std::size_t>(k)]) {
        const picker::PhaseTimer timer(profile_.thumbnails);
        t->image->setPicture(thumbnail);
        t->image->window = window;
      }
    } catch (...) {
      if (pickerRebuilds() != generation) return false;
      dropTile(k);
      if (state.TileNumber <= k) state.TileNumber = k + 1;
    }
  }
  {
    const picker::PhaseTimer timer(profile_.layout);
    for (std::size_t i = tilesInUse_; i < pool_.size(); ++i)
      if (pool_[i]->panel->visible()) pool_[i]->panel->setVisible(false);
    TileBox->scrollTo(0);
  }
  const picker::PhaseTimer timer(profile_.showing);
  TileBox->setVisible(true);
  return true;
}

// The column and its tiles outlive an opening; only the picker's end, or a
// window of it destroyed from outside, makes them again.
void TFselectWindow::prepareTileBox() {
  if (TileBox && !IsWindow(TileBox->handle())) destroyTiles();
  if (!TileBox) {
    TileBox = std::make_unique<ui::ScrollBox>(Panel3);
    TileBox->setColor(kWhite);
    TileBox->setAlign(ui::Align::client);
  }
  TileBox->setVisible(false);
  tiles_.clear();
  tilesInUse_ = 0;
}

void TFselectWindow::destroyTiles() {
  for (const auto& t : pool_) tips_.remove(t->label->handle());
  tiles_.clear();
  pool_.clear();
  tilesInUse_ = 0;
  TileBox.reset();
  pickerState().WindowTable.reset();
}

// A dropped tile waits hidden for the next opening.
void TFselectWindow::dropTile(int32_t k) {
  if (static_cast<std::size_t>(k) >= tiles_.size() || !tiles_[static_cast<std::size_t>(k)]) return;
  Tile*& t = tiles_[static_cast<std::size_t>(k)];
  tips_.remove(t->label->handle());
  t->tip.clear();
  t->panel->setVisible(false);
  t = nullptr;
}

void TFselectWindow::addTitleTip(ui::Panel& label, const std::string& title) { tips_.setText(label.handle(), title); }

std::unique_ptr<Tile> TFselectWindow::makeTile() {
  auto t = std::make_unique<Tile>();
  const int width = TileBox->designedClientSize().cx;
  t->panel = std::make_unique<ui::Panel>(*TileBox, at(0, kFarBelow, width, kTileHeight));
  plainWhite(*t->panel);

  t->crta = std::make_unique<ui::Panel>(*t->panel, at(0, 0, width, 1));
  t->crta->setColor(kSeparatorColour);
  t->crta->setBevel(ui::Bevel::raised);
  t->crta->setAlign(ui::Align::top);
  t->margin = std::make_unique<ui::Panel>(*t->panel, at(0, 0, width, 8));
  plainWhite(*t->margin).setAlign(ui::Align::bottom);
  t->holder = std::make_unique<ui::Panel>(*t->panel, at(0, 0, width, kTileHeight - 9));
  plainWhite(*t->holder).setAlign(ui::Align::client);

  t->image = std::make_unique<TileImage>(*t->holder);
  t->image->setAlign(ui::Align::client);
  TileImage* image = t->image.get();
  t->image->onClick = [this, image] { ImageClick(*image); };

  t->label = std::make_unique<ui::Panel>(*t->holder, at(0, 0, width, 13), std::string(), "TLabel");
  t->label->setColor(kRowColour);
  t->label->setTextColor(kWhite);
  t->label->setBold(true);
  t->label->setAlign(ui::Align::top);

  t->pathPanel = std::make_unique<ui::Panel>(*t->holder, at(0, 13, width, 18), std::string());
  plainWhite(*t->pathPanel).setTextColor(kRowColour);
  t->pathPanel->setAlign(ui::Align::top);
  return t;
}

Tile& TFselectWindow::nextTile() {
  if (tilesInUse_ == pool_.size()) {
    const picker::PhaseTimer timer(profile_.tiles);
    pool_.push_back(makeTile());
  }
  Tile& t = *pool_[tilesInUse_++];
  if (!t.panel->visible()) t.panel->setVisible(true);
  return t;
}

// What a tile says of its window: the title above, the executable below.
// Most windows are the same from one opening to the next, and a text left
// as it was costs nothing.
void TFselectWindow::fillTileTexts(Tile& t, const picker::WindowRecord& record) {
  std::string path;
  {
    const picker::PhaseTimer pathTimer(profile_.paths);
    path = WindowExePath(ui::windowOfValue(picker::HandleFromText(record.handle)));
  }
  const picker::PhaseTimer timer(profile_.tiles);
  const std::string caption = picker::titleCaption(record.title);
  if (t.caption != caption) {
    t.label->setText(caption);
    t.caption = caption;
  }
  t.label->setCaptionAlign(picker::titleLeftAligned(record.title) ? ui::TextAlign::left : ui::TextAlign::center);
  // The picture is what a click chooses: a screen reader names it by the
  // window's title, as the tip shows it.
  if (t.tip != record.title) {
    addTitleTip(*t.label, record.title);
    t.image->setText(record.title);
    t.tip = record.title;
  }

  if (t.path != path) {
    t.pathPanel->setText(path);
    t.path = path;
    t.pathPanel->setCaptionAlign(picker::pathLeftAligned(PanelTextWidth(*t.pathPanel), t.holder->width())
                                     ? ui::TextAlign::left
                                     : ui::TextAlign::center);
  }
  // The picture of the last opening stays until this one's replaces it: the
  // column is hidden meanwhile, and a tile without one is dropped.
  t.image->window = nullptr;
}

// Tile N of the table's slot N, at the end of the column.
void TFselectWindow::xadd() {
  PickerState& state = pickerState();
  const int32_t n = state.TileNumber;
  const picker::WindowRecord& record = (*state.WindowTable)[static_cast<std::size_t>(n)];
  if (tiles_.size() <= static_cast<std::size_t>(n)) tiles_.resize(static_cast<std::size_t>(n) + 1);
  Tile& t = nextTile();
  t.Tag = n;
  fillTileTexts(t, record);
  tiles_[static_cast<std::size_t>(n)] = &t;
  // Counted before messages run: a rebuild they start numbers its own tiles.
  state.TileNumber = n + 1;
  runMessages();
}

bool TFselectWindow::FillTile(int32_t k, picker::Picture24& thumbnail, HWND& window) {
  PickerState& state = pickerState();
  const uint32_t generation = pickerRebuilds();
  const picker::WindowRecord record = (*state.WindowTable)[static_cast<std::size_t>(k)];
  picker::Picture24 picture;
  // Whatever goes wrong while copying, the window is judged with the picture
  // it has by then.
  try {
    window = ui::windowOfValue(picker::HandleFromText(record.handle));
    if (record.title != kProgramManager) {
      const picker::PhaseTimer timer(profile_.captures);
      CaptureWindow(window, picture);
    }
    {
      const picker::PhaseTimer timer(profile_.thumbnails);
      if (picker::isBlankPicture(picture)) picture = fallbackPicture();
    }
    runMessages();
  } catch (...) {
  }
  if (pickerRebuilds() != generation) return false;
  if (picker::skipWindow(record, picture.width, picture.height)) return false;
  {
    const picker::PhaseTimer timer(profile_.thumbnails);
    const picker::PictureSize size = picker::thumbnailSize(picture.width, picture.height, scale(picker::kThumbnailBox));
    thumbnail = picker::scaleNearest(picture, size.width, size.height);
  }
  return true;
}

void TFselectWindow::runMessages() {
  if (std::chrono::steady_clock::now() - lastMessages_ < kMessageInterval) return;
  const picker::PhaseTimer timer(profile_.messages);
  ui::application().processMessages();
  lastMessages_ = std::chrono::steady_clock::now();
}

void TFselectWindow::ImageClick(TileImage& image) {
  PickerState& state = pickerState();
  state.PickedWindow = image.window;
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

const Tile* TFselectWindow::tile(int32_t n) const {
  if (n < 0 || static_cast<std::size_t>(n) >= tiles_.size()) return nullptr;
  return tiles_[static_cast<std::size_t>(n)];
}

ui::Control* TFselectWindow::findComponent(const std::string& name) const {
  for (const Tile* t : tiles_) {
    if (!t) continue;
    const std::string n = std::to_string(t->Tag);
    const std::pair<const char*, ui::Control*> named[] = {
        {"panel106", t->panel.get()},         {"crta106", t->crta.get()},   {"PanelImagej106", t->margin.get()},
        {"panelImage106", t->holder.get()},   {"image106", t->image.get()}, {"label110", t->label.get()},
        {"panelPath106", t->pathPanel.get()},
    };
    for (const auto& [prefix, control] : named)
      if (name == prefix + n) return control;
  }
  return nullptr;
}
