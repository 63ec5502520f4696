#pragma once
// A panel paints its own colour, an optional caption and optional one-pixel
// lines along its edges; the chrome builds caption bars, section headers,
// frame lines and separators from it.

#include <functional>
#include <optional>
#include <string>

#include "ui/Colors.h"
#include "ui/Control.h"

namespace ui {

enum class TextAlign { left, center, right };
enum class Bevel { none, raised, lowered };

struct EdgeLines {
  std::optional<COLORREF> left;
  std::optional<COLORREF> top;
  std::optional<COLORREF> right;
  std::optional<COLORREF> bottom;
};

enum class MouseButton { left, right, middle };

class Panel : public Control {
 public:
  Panel(Control& parent, const Bounds& bounds, const std::string& caption = {}, const char* className = "TPanel");

  void setCaptionAlign(TextAlign align);
  TextAlign captionAlign() const noexcept { return captionAlign_; }
  void setTextColor(COLORREF color);
  void setBevel(Bevel bevel);
  void setEdgeLines(const EdgeLines& lines);
  void setSingleBorder(bool on);

  std::function<void(MouseButton, POINT)> onMouseDown;

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void paint(HDC dc, const RECT& client) override;
  // Runs after the platform's press handling for every button.
  virtual void mouseDown(MouseButton button, POINT at);

 private:
  TextAlign captionAlign_ = TextAlign::center;
  COLORREF textColor_ = kBlack;
  Bevel bevel_ = Bevel::none;
  EdgeLines lines_;
  bool singleBorder_ = false;
};

// Text drawn on the parent's colour, sized to the text.
class Label : public Control {
 public:
  Label(Control& parent, int left, int top, const std::string& text, TextAlign align = TextAlign::left);
  void setCaption(const std::string& text);

 protected:
  void paint(HDC dc, const RECT& client) override;
  void dpiChanged() override { fitToText(); }

 private:
  void fitToText();
  TextAlign align_;
};

// Draws `text` on one line inside `area`, vertically centred.
void drawSingleLine(HDC dc, const std::string& text, RECT area, TextAlign align, COLORREF color);
// Fills `area` with a solid colour.
void fillRect(HDC dc, const RECT& area, COLORREF color);
// A one-pixel line from (x1, y1) to (x2, y2), end point excluded.
void drawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF color);

}  // namespace ui
