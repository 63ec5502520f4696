#pragma once
// A flat, self-drawn push button with its own colours for the normal, mouse
// over and pressed states, an optional vertical gradient and a glyph left of
// its caption.

#include <functional>
#include <string>

#include "ui/AccessibleParts.h"
#include "ui/ClickableControl.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/Handles.h"

namespace ui {

struct ButtonColors {
  COLORREF face;
  COLORREF gradientEnd;
  COLORREF darkEdge;
  COLORREF lightEdge;
  COLORREF border;
  COLORREF text;
};

struct ButtonScheme {
  ButtonColors normal;
  ButtonColors hot;
  ButtonColors pressed;
  bool gradient = true;
};

enum class ButtonState { normal, hot, pressed };

class TXiButton : public ClickableControl, private AccessibleSource {
 public:
  TXiButton(Control& parent, const Bounds& bounds, const std::string& caption, const ButtonScheme& scheme);

  void setScheme(const ButtonScheme& scheme);
  // A BITMAP resource drawn left of the caption; its bottom-left colour is
  // transparent.
  void setGlyph(const char* resourceName);

  // Takes the keyboard focus from Tab, shows it with a dotted frame, and
  // clicks on Space; off by default, as the windows that move the focus
  // with the mouse alone never give it one.
  void setTabStop(bool tabStop);
  bool tabStop() const noexcept;

  ButtonState state() const noexcept;
  const ButtonColors& colors() const noexcept;

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void paint(HDC dc, const RECT& client) override;
  void dpiChanged() override { loadGlyph(); }

 private:
  // A reader finds a push button named by its caption.
  LONG accessibleRole() const override;
  std::string accessibleName() const override { return text(); }
  LONG partCount() const override { return 0; }
  AccessiblePart part(LONG) const override { return {}; }
  void doDefaultAction(LONG) override {}

  void loadGlyph();
  void setHot(bool hot);
  void paintFace(HDC dc, const RECT& client, const ButtonColors& c) const;
  void paintContent(HDC dc, const RECT& client, const ButtonColors& c);

  ButtonScheme scheme_;
  std::string glyphName_;
  UniqueBitmap glyph_;
  COLORREF glyphTransparent_ = 0;
  bool hot_ = false;
  AccessibleParts accessible_{*this};
};

}  // namespace ui
