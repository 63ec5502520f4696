#pragma once
// A label with a font and colour of its own, sized to its text (keeping its
// right edge or centre where its alignment says), that can act as a link:
// hand cursor and a click event.

#include <functional>
#include <string>

#include "ui/ClickableControl.h"
#include "ui/Colors.h"
#include "ui/Control.h"
#include "ui/Fonts.h"
#include "ui/Handles.h"
#include "ui/Panel.h"

namespace ui {

struct LabelStyle {
  FontSpec font;
  COLORREF textColor = kBlack;
  TextAlign align = TextAlign::left;
  bool link = false;  // hand cursor
};

class StyledLabel : public ClickableControl {
 public:
  // `bounds` is the designed place; width and height follow the text.
  StyledLabel(Control& parent, const Bounds& bounds, const std::string& text, const LabelStyle& style,
              const char* className = "TLabel");

  void setCaption(const std::string& text);
  const LabelStyle& style() const noexcept { return style_; }

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void paint(HDC dc, const RECT& client) override;
  // The label looks the same pressed and released.
  void pressChanged() override {}
  void dpiChanged() override;

 private:
  void fitToText();

  LabelStyle style_;
  UniqueFont font_;
};

}  // namespace ui
