#pragma once
// A check box drawn from bitmaps: one image strip per state. A click toggles
// it and then reports the click; setting its state from code reports
// nothing, so handlers can set boxes without re-entering themselves.

#include <functional>
#include <string>

#include "chrome/Layout.h"
#include "ui/ClickableControl.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/Handles.h"

namespace chrome {

class TBitCheckBox : public ui::ClickableControl {
 public:
  TBitCheckBox(ui::Control& parent, const ui::Bounds& bounds, const std::string& caption);

  CheckState state() const noexcept { return state_; }
  void setState(CheckState state);
  bool checked() const noexcept { return state_ == CheckState::checked; }
  void setChecked(bool checked) { setState(checked ? CheckState::checked : CheckState::unchecked); }

  bool allowGrayed = false;
  Justify alignment() const noexcept { return alignment_; }
  void setAlignment(Justify alignment);

  // Null loads the program's resource bitmap of that state ("CHECKED",
  // "UNCHECKED", "GRAYED"). The box takes ownership.
  void setGlyph(CheckState state, HBITMAP strip);
  int numGlyphs(CheckState state) const noexcept { return glyph(state).count; }

  // The width that shows the glyph and the whole caption, at the box's DPI
  // in its font, for a box placed where its caption's length decides.
  int fittingWidth() const;

  // A mouse click or the space bar: toggle, report, take the focus.
  void click() override;

  // By default a paint takes the keyboard focus from whatever window of the
  // program holds it. A box beside fields the user types into gives up only
  // its own focus, or each of its paints would take the typing away.
  void setKeepsOthersFocus(bool keeps) noexcept { keepsOthersFocus_ = keeps; }
  // A box in a window worked with the keyboard alone keeps the focus it is
  // given and shows it, so Space switches it; it never takes any.
  void setHoldsFocus(bool holds) noexcept { holdsFocus_ = holds; }

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void paint(HDC dc, const RECT& client) override;
  // The box looks the same pressed and released.
  void pressChanged() override {}
  void dpiChanged() override;

 private:
  struct Glyph {
    bool own = true;  // the program's resource picture, drawn for the DPI
    ui::UniqueBitmap strip;
    int count = 1;
    COLORREF transparent = 0;  // the strip's bottom-left pixel
  };
  Glyph& glyph(CheckState state) noexcept { return glyphs_[static_cast<int>(state)]; }
  const Glyph& glyph(CheckState state) const noexcept { return glyphs_[static_cast<int>(state)]; }
  bool canFocus() const noexcept;
  void accelerate();
  void paintCaption(HDC dc, const ui::Rect& box) const;

  CheckState state_ = CheckState::unchecked;
  Justify alignment_ = Justify::right;
  bool keepsOthersFocus_ = false;
  bool holdsFocus_ = false;
  Glyph glyphs_[3];
};

}  // namespace chrome
