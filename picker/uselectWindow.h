#pragma once
// The window picker: one tile with a live picture for every application
// window that may become the lock area of the window mode. A click on a
// tile's picture hands that window back to the settings window.

#include <windows.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chrome/Frame.h"
#include "picker/OpeningProfile.h"
#include "picker/PickerLogic.h"
#include "picker/TileView.h"
#include "ui/Form.h"
#include "ui/Handles.h"
#include "ui/Panel.h"
#include "ui/ScrollBox.h"
#include "ui/ToolTip.h"
#include "ui/XiButton.h"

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

class TFselectWindow : public ui::Form {
 public:
  TFselectWindow();
  ~TFselectWindow() override;

  void FormCreate();
  void FormActivate();
  void FormKeyPress(char key);
  void ImageClick(const TileView& tile);
  void sbtextClick();
  void XiButton1Click();
  void xCloseClick();
  void xadd();

  // The per-window step; false drops the window. On true, `thumbnail` and
  // `window` are what the tile shows and hands back.
  bool FillTile(int32_t k, picker::Picture24& thumbnail, HWND& window);

  // A part of the current tiles by its name; nothing when there is none.
  std::optional<TilePart> findComponent(const std::string& name) const;
  // Tile N, or null when it was dropped or never built.
  const Tile* tile(int32_t n) const;
  ui::ScrollBox* tileBox() const noexcept { return TileBox.get(); }
  // The picture of a window that shows nothing, read when first asked for.
  const picker::Picture24& fallbackPicture();
  // Where the last opening's time went, up to the tiles shown.
  const picker::OpeningProfile& openingProfile() const noexcept { return profile_; }

  chrome::Frame frame;
  ui::Panel& TopPanel;
  ui::TXiButton& xClose;
  ui::Panel& Panel1;
  ui::Panel& Panel3;
  ui::Panel& Panel2;
  ui::TXiButton XiButton1;
  ui::TXiButton XiButton2;

 protected:
  bool formKeyDown(WPARAM key) override;
  void formActivate() override;
  void formClose() override;
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The fallback picture is made for the display's scale like the tiles.
  void dpiChanged() override;

 private:
  bool rebuild();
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
  bool activatedThisOpening_ = false;
  // When a rebuild last let input in; the epoch at a rebuild's start.
  std::chrono::steady_clock::time_point lastMessages_;
  picker::OpeningProfile profile_;
};

// The handle's text as the table keeps it.
std::string handleText(HWND window);
