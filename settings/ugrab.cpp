#include "settings/ugrab.h"

#include <windowsx.h>

#include <utility>

#include "core/Globals.h"
#include "ui/Bitmap.h"
#include "ui/Fonts.h"

namespace {

constexpr char kInstruction[] =
    "   Hold down the left mouse button on the desktop and drag the mouse to define the bounded area, and release "
    "the button   ";
constexpr COLORREF kInstructionColor = RGB(0xFF, 0x00, 0x00);
constexpr COLORREF kReadOutColor = RGB(0xFF, 0xFF, 0x80);
constexpr int kInstructionFontHeight = 13;
constexpr int kBandWidth = 3;
constexpr COLORREF kBandColor = RGB(0xFF, 0x00, 0x00);

constexpr ui::FontSpec kInstructionFont{.pixelHeight = kInstructionFontHeight, .bold = true};

// "X , Y  :  X , Y": the press point, then the point the band reaches.
std::string readOut(int left, int top, POINT at) {
  return std::to_string(left) + " , " + std::to_string(top) + "  :  " + std::to_string(at.x) + " , " +
         std::to_string(at.y);
}

POINT pointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

ui::MouseButton buttonOf(UINT message) {
  switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return ui::MouseButton::right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return ui::MouseButton::middle;
    default:
      return ui::MouseButton::left;
  }
}

}  // namespace

// The window DC of the desktop window covers every monitor in desktop
// coordinates; its origin is the primary monitor's top-left corner.
ui::UniqueBitmap captureDesktop(int width, int height) {
  ui::WindowDC desktop(GetDesktopWindow(), ui::WindowDC::Area::whole);
  if (!desktop || width <= 0 || height <= 0) return {};
  ui::UniqueBitmap image(CreateCompatibleBitmap(desktop.get(), width, height));
  if (!image) return {};
  ui::UniqueDC target(CreateCompatibleDC(desktop.get()));
  ui::SelectedObject select(target.get(), image.get());
  BitBlt(target.get(), 0, 0, width, height, desktop.get(), 0, 0, SRCCOPY);
  return image;
}

GrabImage::GrabImage(ui::Control& parent) : ui::Control(&parent) {
  setColor(parent.color());
  createOwnWindow("GrabImage", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, {0, 0, 1, 1}, {});
  setAlign(ui::Align::client);
}

void GrabImage::sendToBack() noexcept {
  SetWindowPos(handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void GrabImage::assign(HBITMAP source) {
  picture_.reset();
  pictureSize_ = ui::bitmapSize(source);
  if (source && pictureSize_.cx > 0 && pictureSize_.cy > 0) {
    ui::WindowDC screen(nullptr);
    picture_.emplace(screen.get(), pictureSize_.cx, pictureSize_.cy);
    ui::UniqueDC sourceDc(CreateCompatibleDC(screen.get()));
    ui::SelectedObject select(sourceDc.get(), source);
    BitBlt(picture_->dc(), 0, 0, pictureSize_.cx, pictureSize_.cy, sourceDc.get(), 0, 0, SRCCOPY);
  } else {
    pictureSize_ = {0, 0};
  }
  invalidate();
}

void GrabImage::invalidateOutline(const RECT& frame, int thickness) const noexcept {
  const RECT edges[] = {
      {frame.left - thickness, frame.top - thickness, frame.right + thickness, frame.top + thickness},
      {frame.left - thickness, frame.bottom - thickness, frame.right + thickness, frame.bottom + thickness},
      {frame.left - thickness, frame.top - thickness, frame.left + thickness, frame.bottom + thickness},
      {frame.right - thickness, frame.top - thickness, frame.right + thickness, frame.bottom + thickness},
  };
  for (const RECT& edge : edges) InvalidateRect(handle(), &edge, FALSE);
}

LRESULT GrabImage::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      return onPaint();
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      pressed(buttonOf(message), lParam);
      return 0;
    case WM_MOUSEMOVE:
      if (onMouseMove) onMouseMove(pointOf(lParam));
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      released(buttonOf(message), lParam);
      return 0;
    default:
      return ui::Control::handleMessage(message, wParam, lParam);
  }
}

// The capture keeps the drag's moves and its release coming while the
// pointer crosses the panels that lie over the picture.
void GrabImage::pressed(ui::MouseButton button, LPARAM lParam) {
  SetCapture(handle());
  if (onMouseDown) onMouseDown(button, pointOf(lParam));
}

void GrabImage::released(ui::MouseButton button, LPARAM lParam) {
  if (GetCapture() == handle()) ReleaseCapture();
  if (onMouseUp) onMouseUp(button, pointOf(lParam));
}

// The picture is its own off-screen surface, so painting copies only the
// damaged part of it; a band move repaints two outlines, not the screen.
LRESULT GrabImage::onPaint() {
  ui::PaintDC paintDc(handle());
  const RECT& dirty = paintDc.dirty();
  if (picture_)
    BitBlt(paintDc.get(), dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, picture_->dc(),
           dirty.left, dirty.top, SRCCOPY);
  const RECT client{0, 0, clientSize().cx, clientSize().cy};
  const RECT rightOfPicture{pictureSize_.cx, 0, client.right, client.bottom};
  const RECT belowPicture{0, pictureSize_.cy, pictureSize_.cx, client.bottom};
  RECT visible{};
  if (IntersectRect(&visible, &rightOfPicture, &dirty)) ui::fillRect(paintDc.get(), visible, color());
  if (IntersectRect(&visible, &belowPicture, &dirty)) ui::fillRect(paintDc.get(), visible, color());
  return 0;
}

void FontPanel::paint(HDC dc, const RECT& client) {
  ui::SelectedObject selectFont(dc, font_.get());
  ui::Panel::paint(dc, client);
}

TfGrab::TfGrab()
    : ui::Form({.className = "TfGrab", .caption = "Grab area", .borderless = true, .stayOnTop = true}),
      ImageGrab(*this),
      Panel1(*this, {32, 16, 873, 17}, kInstruction, kInstructionFont),
      label2(*this, {32, 40, 193, 17}) {
  Panel1.setColor(kInstructionColor);
  Panel1.setTextColor(ui::kWhite);
  Panel1.setCaptionAlign(ui::TextAlign::left);
  label2.setColor(kReadOutColor);
  label2.setSingleBorder(true);
  label2.setBold(true);
  label2.setCaptionAlign(ui::TextAlign::center);
  // The panels lie over the picture, so presses on them never reach it.
  ImageGrab.sendToBack();
  ImageGrab.onMouseDown = [this](ui::MouseButton button, POINT at) { ImageGrabMouseDown(button, at); };
  ImageGrab.onMouseMove = [this](POINT at) { ImageGrabMouseMove(at); };
  ImageGrab.onMouseUp = [this](ui::MouseButton button, POINT at) { ImageGrabMouseUp(button, at); };
}

// Activation is once per showing: if the overlay lost and regained the
// focus mid-drag, copying the picture again would wipe the band that the
// next move expects to erase.
LRESULT TfGrab::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SHOWWINDOW && wParam) activationPending_ = true;
  return ui::Form::handleMessage(message, wParam, lParam);
}

void TfGrab::formActivate() {
  if (!activationPending_) return;
  activationPending_ = false;
  FormActivate();
}

// The overlay spans every monitor to the right of the origin and the
// tallest one's height; a taller monitor than the primary one shows the
// plain background below the picture.
void TfGrab::FormActivate() {
  const PendingGrab& grab = pendingGrab();
  setBounds({0, 0, grab.TotalMonitorWidth, grab.MaxMonitorHeight});
  ImageGrab.assign(DesktopImage);
  // Its owner frees it once the overlay has closed.
  DesktopImage = nullptr;
}

void TfGrab::ImageGrabMouseDown(ui::MouseButton, POINT at) {
  ui::Rect& rect = pendingGrab().GrabRect;
  rect.left = at.x;
  rect.top = at.y;
  label2.setText(readOut(at.x, at.y, at));
  BandOrigin = at;
  BandCorner = at;
  Dragging = true;
}

// One erase and one draw per move: the inverting pen needs no copy of the
// picture to take the previous band away.
void TfGrab::ImageGrabMouseMove(POINT at) {
  if (!Dragging) return;
  DrawRubberBand(BandOrigin, BandCorner, R2_NOT);
  BandCorner = at;
  DrawRubberBand(BandOrigin, BandCorner, R2_NOT);
  const ui::Rect& rect = pendingGrab().GrabRect;
  label2.setText(readOut(rect.left, rect.top, at));
}

// A release with no press in this showing (the button was already down when
// the overlay appeared) still completes, with the left and top of before.
void TfGrab::ImageGrabMouseUp(ui::MouseButton, POINT at) {
  Dragging = false;
  ui::Rect& rect = pendingGrab().GrabRect;
  rect.right = at.x;
  rect.bottom = at.y;
  if (at.x < rect.left) {
    rect.right = rect.left;
    rect.left = at.x;
  }
  if (at.y < rect.top) {
    rect.bottom = rect.top;
    rect.top = at.y;
  }
  pendingGrab().AreaGrabbed = true;
  close();
}

void TfGrab::DrawRubberBand(POINT origin, POINT corner, int penMode) {
  HDC canvas = ImageGrab.canvas();
  if (!canvas) return;
  const int bandWidth = scale(kBandWidth);
  ui::UniquePen pen(CreatePen(PS_DASH, bandWidth, kBandColor));
  ui::SelectedObject selectPen(canvas, pen.get());
  ui::SelectedObject selectBrush(canvas, GetStockObject(NULL_BRUSH));
  const int previousMode = SetROP2(canvas, penMode);
  Rectangle(canvas, origin.x, origin.y, corner.x, corner.y);
  SetROP2(canvas, previousMode);
  RECT band{origin.x, origin.y, corner.x, corner.y};
  if (band.left > band.right) std::swap(band.left, band.right);
  if (band.top > band.bottom) std::swap(band.top, band.bottom);
  ImageGrab.invalidateOutline(band, bandWidth);
}
