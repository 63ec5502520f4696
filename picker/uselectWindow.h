#pragma once
// The window picker: one tile with a live picture for every application
// window that may become the lock area of the window mode. A click on a
// tile's picture hands that window back to the settings window.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "chrome/Frame.h"
#include "picker/OpeningProfile.h"
#include "picker/PickerLogic.h"
#include "picker/PickerRebuild.h"
#include "picker/TileView.h"
#include "ui/Form.h"
#include "ui/Panel.h"
#include "ui/ScrollBox.h"
#include "ui/XiButton.h"

class TFselectWindow : public ui::Form {
 public:
  TFselectWindow();

  void FormCreate();
  void FormActivate();
  void FormKeyPress(char key);
  void ImageClick(const TileView& tile);
  void sbtextClick();
  void XiButton1Click();
  void xCloseClick();

  // A part of the current tiles by its name; nothing when there is none.
  std::optional<TilePart> findComponent(const std::string& name) const { return rebuild_.findComponent(name); }
  // Tile N, or null when it was dropped or never built.
  const Tile* tile(int32_t n) const { return rebuild_.tile(n); }
  ui::ScrollBox* tileBox() const noexcept { return rebuild_.tileBox(); }
  // The picture of a window that shows nothing, read when first asked for.
  const picker::Picture24& fallbackPicture() { return rebuild_.fallbackPicture(); }
  // Where the last opening's time went, up to the tiles shown.
  const picker::OpeningProfile& openingProfile() const noexcept { return rebuild_.profile(); }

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
  PickerRebuild rebuild_;
  bool activatedThisOpening_ = false;
};
