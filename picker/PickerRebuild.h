#pragma once
// The picker's list, made afresh at every opening: the top-level windows
// enumerated into the window table, and one tile for each that may become
// the lock area. The tiles are made once and serve again at later openings.
// The user's input is let in between the steps, so a newer rebuild or the
// picker's end may overtake a running one, which then stops where it is.

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "picker/OpeningProfile.h"
#include "picker/PickerLogic.h"
#include "picker/TileView.h"
#include "ui/Handles.h"
#include "ui/Panel.h"
#include "ui/ScrollBox.h"
#include "ui/ToolTip.h"

// One tile: its window, which draws every part, and its place in the
// window table. A tile is made once and serves again at later openings.
struct Tile {
  int Tag = 0;
  std::string tip;                 // what the title row's tip shows
  std::unique_ptr<TileView> view;  // "panel106", with its parts inside; goes first
};

// A named part of one of the current tiles ("image1063" is the picture of
// the tile tagged 3).
struct TilePart {
  const TileView* tile = nullptr;
  TileView::Part part = TileView::Part::whole;
  RECT area() const { return tile->area(part); }
};

class PickerRebuild {
 public:
  // The column of tiles goes into `body`; the bottom bar is hidden while
  // the column is built and shown before it. A click on a tile's picture
  // goes to `onPick`.
  PickerRebuild(ui::Panel& body, ui::Panel& bottomBar, std::function<void(const TileView&)> onPick);
  ~PickerRebuild();
  PickerRebuild(const PickerRebuild&) = delete;
  PickerRebuild& operator=(const PickerRebuild&) = delete;

  // False when a newer rebuild or the picker's end overtook this one.
  bool run();
  // The picker goes: a rebuild still running stops.
  void stop() noexcept;
  // The picker is out of sight: the column and the bottom bar wait hidden
  // for the next build.
  void hideForNextBuild();

  // A part of the current tiles by its name; nothing when there is none.
  std::optional<TilePart> findComponent(const std::string& name) const;
  // Tile N, or null when it was dropped or never built.
  const Tile* tile(int32_t n) const;
  ui::ScrollBox* tileBox() const noexcept { return TileBox.get(); }
  // The picture of a window that shows nothing, read when first asked for.
  const picker::Picture24& fallbackPicture();
  // A new scale: the next window that needs the fallback reads it again.
  void dropFallbackPicture() noexcept;
  // Where the last opening's time went, up to the tiles shown.
  const picker::OpeningProfile& profile() const noexcept { return profile_; }

 private:
  // Tile N of the table's slot N, at the end of the column.
  void xadd();
  // The per-window step; false drops the window. On true, `thumbnail` and
  // `window` are what the tile shows and hands back.
  bool FillTile(int32_t k, picker::Picture24& thumbnail, HWND& window);
  void prepareTileBox();
  void showColumn();
  void destroyTiles();
  void dropTile(int32_t k);
  // The next unused tile of this rebuild: one made at an earlier opening,
  // or a new one.
  Tile& nextTile();
  std::unique_ptr<Tile> makeTile();
  void fillTileTexts(Tile& t, const picker::WindowRecord& record);
  void addTitleTip(const TileView& view, const std::string& title);
  // Lets the user's input in between the steps of a rebuild: at the first
  // step, then whenever kMessageInterval has passed.
  void runMessages();

  ui::Panel& body_;
  ui::Panel& bottomBar_;
  std::function<void(const TileView&)> onPick_;
  std::unique_ptr<ui::ScrollBox> TileBox;
  // Every tile ever made, in the column's order; the first `tilesInUse_`
  // serve this opening, the rest wait hidden.
  std::vector<std::unique_ptr<Tile>> pool_;
  std::size_t tilesInUse_ = 0;
  // The tile of each slot of the window table; null where it was dropped.
  std::vector<Tile*> tiles_;
  ui::UniqueBitmap Image1;  // the fallback picture, never shown; null until needed
  picker::Picture24 fallback_;
  ui::ToolTip tips_{ui::ToolTip::Ampersands::shown};
  // When a rebuild last let input in; the epoch at a rebuild's start.
  std::chrono::steady_clock::time_point lastMessages_;
  picker::OpeningProfile profile_;
};

// The handle's text as the table keeps it.
std::string handleText(HWND window);
