#include "picker/PickerRebuild.h"

#include <iterator>
#include <utility>

#include "core/Globals.h"
#include "lock/ProcessPath.h"
#include "lock/WindowRules.h"
#include "picker/WindowCapture.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Colors.h"
#include "ui/WideText.h"

namespace {

constexpr int kFarBelow = 100000;
// Input is let in during a rebuild at most this often: each look at the
// queue costs a call into the window server, which under Wine added up to
// a fifth of an opening when made twice per tile.
constexpr auto kMessageInterval = std::chrono::milliseconds(15);
constexpr char kProgramManager[] = "Program Manager";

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
                       {lock::textOrEmpty(ui::narrow(className)), handleText(window), std::to_string(processId),
                        lock::textOrEmpty(ui::narrow(title))});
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

PickerRebuild::PickerRebuild(ui::Panel& body, ui::Panel& bottomBar, std::function<void(const TileView&)> onPick)
    : body_(body), bottomBar_(bottomBar), onPick_(std::move(onPick)) {}

// A rebuild still running when the picker goes must not go on afterwards.
PickerRebuild::~PickerRebuild() {
  stop();
  destroyTiles();
}

void PickerRebuild::stop() noexcept { ++pickerRebuilds(); }

// Done while the picker is out of sight, it costs no repaint. The column
// goes first, so it keeps the height it has beside the bar and needs no new
// layout when both come back.
void PickerRebuild::hideForNextBuild() {
  if (TileBox) TileBox->setVisible(false);
  bottomBar_.setVisible(false);
}

// A new scale drops the fallback picture; the next window that needs it
// reads the one drawn for that scale. The tiles' tips follow their title
// rows by themselves (makeTile).
void PickerRebuild::dropFallbackPicture() noexcept {
  Image1.reset();
  fallback_ = {};
}

// Read at the first window that shows nothing of its own: the picker waits
// hidden from start-up, and many openings never need it.
const picker::Picture24& PickerRebuild::fallbackPicture() {
  if (!Image1) {
    Image1 = ui::loadResourceBitmap("FALLBACK", body_.dpi());
    fallback_ = pictureOf(Image1.get());
  }
  return fallback_;
}

// The column stays hidden while it is built, so it is arranged once, at the
// end.
bool PickerRebuild::run() {
  profile_ = {};
  const picker::PhaseTimer total(profile_.total);
  const uint32_t generation = ++pickerRebuilds();
  PickerState& state = pickerState();
  lastMessages_ = {};
  {
    const picker::PhaseTimer timer(profile_.hiding);
    bottomBar_.setVisible(false);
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
        t->view->setPicture(thumbnail);
        t->view->window = window;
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
      if (pool_[i]->view->visible()) pool_[i]->view->setVisible(false);
    TileBox->scrollTo(0);
  }
  const picker::PhaseTimer timer(profile_.showing);
  bottomBar_.setVisible(true);
  showColumn();
  return true;
}

// The bottom bar shows first, while the column is still hidden, so the
// column's new height is laid out unseen. The column is then let draw
// rather than shown: showing a window with its tiles inside made the
// window server lay it out and erase it there and then (20 to 30 ms for
// 30 tiles under Wine), where letting it draw only marks it for the paint
// that follows, which draws the tiles in view and no others.
void PickerRebuild::showColumn() {
  const HWND column = TileBox->handle();
  SendMessageW(column, WM_SETREDRAW, TRUE, 0);
  body_.realign();
  RedrawWindow(column, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  NotifyWinEvent(EVENT_OBJECT_SHOW, column, OBJID_WINDOW, CHILDID_SELF);
}

// The column and its tiles outlive an opening; only the picker's end, or a
// window of it destroyed from outside, makes them again.
void PickerRebuild::prepareTileBox() {
  if (TileBox && !IsWindow(TileBox->handle())) destroyTiles();
  if (!TileBox) {
    TileBox = std::make_unique<ui::ScrollBox>(body_);
    TileBox->setColor(ui::kWhite);
    TileBox->setAlign(ui::Align::client);
  }
  TileBox->setVisible(false);
  tiles_.clear();
  tilesInUse_ = 0;
}

void PickerRebuild::destroyTiles() {
  for (const auto& t : pool_) tips_.remove(t->view->handle());
  tiles_.clear();
  pool_.clear();
  tilesInUse_ = 0;
  TileBox.reset();
  pickerState().WindowTable.reset();
}

// A dropped tile waits hidden for the next opening.
void PickerRebuild::dropTile(int32_t k) {
  if (static_cast<std::size_t>(k) >= tiles_.size() || !tiles_[static_cast<std::size_t>(k)]) return;
  Tile*& t = tiles_[static_cast<std::size_t>(k)];
  tips_.remove(t->view->handle());
  t->tip.clear();
  t->view->setVisible(false);
  t = nullptr;
}

void PickerRebuild::addTitleTip(const TileView& view, const std::string& title) {
  tips_.setAreaText(view.handle(), view.area(TileView::Part::title), title);
}

// New tiles wait far below the column's end until it is arranged.
std::unique_ptr<Tile> PickerRebuild::makeTile() {
  auto t = std::make_unique<Tile>();
  t->view = std::make_unique<TileView>(*TileBox, TileBox->designedClientSize().cx, kFarBelow);
  TileView* view = t->view.get();
  view->onClick = [this, view] { onPick_(*view); };
  // The title's tip keeps to the title row when the tile narrows or widens.
  Tile* tile = t.get();
  view->onResized = [this, tile] {
    if (!tile->tip.empty()) addTitleTip(*tile->view, tile->tip);
  };
  return t;
}

Tile& PickerRebuild::nextTile() {
  if (tilesInUse_ == pool_.size()) {
    const picker::PhaseTimer timer(profile_.tiles);
    pool_.push_back(makeTile());
  }
  Tile& t = *pool_[tilesInUse_++];
  if (!t.view->visible()) t.view->setVisible(true);
  return t;
}

// What a tile says of its window: the title above, the executable below.
// Most windows are the same from one opening to the next, and a text left
// as it was costs nothing.
void PickerRebuild::fillTileTexts(Tile& t, const picker::WindowRecord& record) {
  std::string path;
  {
    const picker::PhaseTimer pathTimer(profile_.paths);
    path = WindowExePath(ui::windowOfValue(picker::HandleFromText(record.handle)));
  }
  const picker::PhaseTimer timer(profile_.tiles);
  t.view->setWindowTitle(record.title);
  if (t.tip != record.title) {
    addTitleTip(*t.view, record.title);
    t.tip = record.title;
  }
  t.view->setPath(path);
  // The picture of the last opening stays until this one's replaces it: the
  // column is hidden meanwhile, and a tile without one is dropped.
  t.view->window = nullptr;
}

void PickerRebuild::xadd() {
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

bool PickerRebuild::FillTile(int32_t k, picker::Picture24& thumbnail, HWND& window) {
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
    const picker::PictureSize size =
        picker::thumbnailSize(picture.width, picture.height, body_.scale(picker::kThumbnailBox));
    thumbnail = picker::scaleNearest(picture, size.width, size.height);
  }
  return true;
}

void PickerRebuild::runMessages() {
  if (std::chrono::steady_clock::now() - lastMessages_ < kMessageInterval) return;
  const picker::PhaseTimer timer(profile_.messages);
  ui::application().processMessages();
  lastMessages_ = std::chrono::steady_clock::now();
}

const Tile* PickerRebuild::tile(int32_t n) const {
  if (n < 0 || static_cast<std::size_t>(n) >= tiles_.size()) return nullptr;
  return tiles_[static_cast<std::size_t>(n)];
}

std::optional<TilePart> PickerRebuild::findComponent(const std::string& name) const {
  using Part = TileView::Part;
  static constexpr std::pair<const char*, Part> kNames[] = {
      {"panel106", Part::whole},       {"crta106", Part::separator}, {"PanelImagej106", Part::margin},
      {"panelImage106", Part::holder}, {"image106", Part::picture},  {"label110", Part::title},
      {"panelPath106", Part::path},
  };
  for (const Tile* t : tiles_) {
    if (!t) continue;
    const std::string n = std::to_string(t->Tag);
    for (const auto& [prefix, part] : kNames)
      if (name == prefix + n) return TilePart{t->view.get(), part};
  }
  return std::nullopt;
}
