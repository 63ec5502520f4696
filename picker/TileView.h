#pragma once
// One tile of the picker, drawn by one window: a separator line on top, the
// window's title on a dark row, its executable on a white row, its picture
// centred on white below (neither stretched nor scaled), and a white margin
// at the bottom. A click on the picture's area, also outside the picture's
// pixels, chooses the window; the hand-point cursor shows there.
//
// The parts have no windows of their own: a screen reader finds the title,
// the path and the picture as the tile's accessible children, named by what
// they show (the picture by the window's title), and the picture's default
// action chooses it as a click does.

#include <windows.h>

#include <functional>
#include <string>

#include "picker/PickerLogic.h"
#include "ui/AccessibleParts.h"
#include "ui/Control.h"
#include "ui/Handles.h"
#include "ui/Panel.h"

class TileView : public ui::Control, private ui::AccessibleSource {
 public:
  // Every part of a tile, in designed units from the top: the whole tile,
  // the separator (1), the holder of the rows and the picture, in it the
  // title row (13), the path row (18) and the picture, and the margin (8).
  enum class Part { whole, separator, holder, title, path, picture, margin };
  // The accessible children's numbers.
  static constexpr LONG kTitleChild = 1;
  static constexpr LONG kPathChild = 2;
  static constexpr LONG kPictureChild = 3;
  static constexpr int kDesignedHeight = 150;

  TileView(ui::Control& parent, int designedWidth, int designedTop);
  ~TileView() override;

  // The title row shows the window's title as the picker writes it; true
  // when the title differs from the one shown before.
  bool setWindowTitle(const std::string& title);
  void setPath(const std::string& path);
  void setPicture(const picker::Picture24& picture);

  const std::string& title() const noexcept { return title_; }
  const std::string& caption() const noexcept { return caption_; }
  ui::TextAlign captionAlign() const noexcept { return captionAlign_; }
  const std::string& path() const noexcept { return path_; }
  ui::TextAlign pathAlign() const noexcept { return pathAlign_; }
  SIZE pictureSize() const noexcept { return pictureSize_; }
  // Where a part lies in the tile's client area, in the display's pixels.
  RECT area(Part part) const;

  HWND window = nullptr;  // the tile's window, once its picture is there
  std::function<void()> onClick;
  // After the tile's size changed (the column's scroll bar came or went, a
  // new display scale): the parts' places changed with it.
  std::function<void()> onResized;

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void paint(HDC dc, const RECT& client) override;
  void resized() override;

 private:
  LONG accessibleRole() const override;
  std::string accessibleName() const override;
  LONG partCount() const override;
  ui::AccessiblePart part(LONG id) const override;
  void doDefaultAction(LONG id) override;

  void paintSeparator(HDC dc) const;
  void paintRow(HDC dc, Part row, const std::string& text, ui::TextAlign align, bool bold, COLORREF back,
                COLORREF ink) const;
  void paintPicture(HDC dc) const;
  bool onPicture(POINT at) const;

  bool titled_ = false;
  std::string title_;
  std::string caption_;
  ui::TextAlign captionAlign_ = ui::TextAlign::center;
  std::string path_;
  ui::TextAlign pathAlign_ = ui::TextAlign::center;
  ui::UniqueBitmap picture_;
  SIZE pictureSize_{0, 0};
  bool down_ = false;
  ui::AccessibleParts accessible_{*this};
};

// The pixel width of a row's text (the title or the path) in the row's
// drawing font.
int PanelTextWidth(const TileView& tile, TileView::Part row);
