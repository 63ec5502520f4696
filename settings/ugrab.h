#pragma once
// The area grab overlay: a frozen picture of the desktop, shown unscaled at
// the screen origin, on which the user drags the rectangle of the user
// defined lock area. The release writes the pending grab of the settings
// window and closes the overlay.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "ui/Fonts.h"
#include "ui/Form.h"
#include "ui/Handles.h"
#include "ui/Panel.h"

// Copies the desktop's pixels from its origin (the primary monitor's
// top-left corner) into a new bitmap of width x height; empty when the
// bitmap cannot be made.
ui::UniqueBitmap captureDesktop(int width, int height);

// The overlay's picture: shown unscaled from the top-left corner, with the
// parent's colour where the picture ends, and reporting every mouse button.
class GrabImage : public ui::Control {
 public:
  explicit GrabImage(ui::Control& parent);

  // Replaces the picture by a copy of `source`; null leaves none.
  void assign(HBITMAP source);
  // The picture's drawing surface; null while there is no picture.
  HDC canvas() const noexcept { return picture_ ? picture_->dc() : nullptr; }
  SIZE pictureSize() const noexcept { return pictureSize_; }
  // Repaints only the outline of `frame`, `thickness` pixels either side.
  void invalidateOutline(const RECT& frame, int thickness) const noexcept;
  // Below every sibling, so the controls lying over the picture keep their
  // own clicks.
  void sendToBack() noexcept;

  std::function<void(ui::MouseButton, POINT)> onMouseDown;
  std::function<void(POINT)> onMouseMove;
  std::function<void(ui::MouseButton, POINT)> onMouseUp;

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT onPaint();
  void pressed(ui::MouseButton button, LPARAM lParam);
  void released(ui::MouseButton button, LPARAM lParam);

  std::optional<ui::MemoryCanvas> picture_;
  SIZE pictureSize_{0, 0};
};

// A panel whose caption uses a font of its own instead of the shared one.
class FontPanel : public ui::Panel {
 public:
  FontPanel(ui::Control& parent, const ui::Bounds& bounds, const std::string& caption, const ui::FontSpec& font)
      : ui::Panel(parent, bounds, caption), spec_(font), font_(ui::makeFont(font, dpi())) {}

 protected:
  void paint(HDC dc, const RECT& client) override;
  void dpiChanged() override { font_ = ui::makeFont(spec_, dpi()); }

 private:
  ui::FontSpec spec_;
  ui::UniqueFont font_;
};

class TfGrab : public ui::Form {
 public:
  TfGrab();

  // The desktop picture of the coming showing. The caller keeps ownership
  // and frees it after showModal() returns; the overlay copies it when it
  // becomes active and forgets the handle.
  void setDesktopImage(HBITMAP image) noexcept { DesktopImage = image; }

  void FormActivate();
  void ImageGrabMouseDown(ui::MouseButton button, POINT at);
  void ImageGrabMouseMove(POINT at);
  void ImageGrabMouseUp(ui::MouseButton button, POINT at);
  // Always called with R2_NOT: drawing the same band twice restores the
  // picture.
  void DrawRubberBand(POINT origin, POINT corner, int penMode);

  GrabImage ImageGrab;
  FontPanel Panel1;
  ui::Panel label2;

  bool Dragging = false;
  POINT BandOrigin{0, 0};
  POINT BandCorner{0, 0};

 protected:
  void formActivate() override;
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The overlay's extent is the monitors', not a designed size.
  void placeForDpi(const RECT&) override {}

 private:
  HBITMAP DesktopImage = nullptr;
  bool activationPending_ = false;
};
