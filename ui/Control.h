#pragma once
// A window of the program in its tree of windows: placed at designed bounds
// scaled to its DPI, laying out its aligned children, painted through one
// off-screen canvas, and handed back the notifications it sends its parent.
// Its binding to the window handle is WindowBase's.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/Colors.h"
#include "ui/Scale.h"
#include "ui/WindowBase.h"

namespace ui {

struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

enum class Align { none, top, bottom, left, right, client };

// Asks a control whether the lower-case letter in wParam is its accelerator;
// a control that takes it answers 1.
inline constexpr UINT kDialogChar = WM_APP + 0x100;

class Control : public WindowBase {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  ~Control() override;

  // The control whose window is `window`, if it is one of ours.
  static Control* fromHandle(HWND window) noexcept;

  Control* parent() const noexcept { return parent_; }
  const std::vector<Control*>& children() const noexcept { return children_; }

  // Where a child window lies, in the pixels of the display, relative to its
  // parent's client area. Top-level windows are placed in screen pixels.
  Bounds bounds() const;
  void setBounds(const Bounds& bounds);

  // Children are designed at 96 DPI: constructors take designed bounds, and
  // the window is placed at those bounds scaled to the DPI of its monitor.
  // On a change of DPI every child is placed again from its designed bounds.
  int dpi() const noexcept { return dpi_; }
  int scale(int designed) const noexcept { return scaled(designed, dpi_); }
  Bounds scale(const Bounds& designed) const noexcept;
  void setDesignedBounds(const Bounds& designed);
  // The designed bounds of a child, nearest to where it now lies.
  std::optional<Bounds> designedBounds() const { return designed_; }
  int left() const { return bounds().left; }
  int top() const { return bounds().top; }
  int width() const { return bounds().width; }
  int height() const { return bounds().height; }
  void setLeft(int left);
  void setTop(int top);
  SIZE clientSize() const;
  // The client size in designed units: for laying out children of a
  // control whose own size came from its aligned place.
  SIZE designedClientSize() const;

  bool visible() const noexcept;  // the window's own visible style
  bool showing() const noexcept;  // visible together with every parent
  virtual void setVisible(bool visible);
  // Whether the control takes the mouse and the keyboard; a disabled one
  // paints itself greyed.
  bool enabled() const noexcept;
  void setEnabled(bool enabled);

  std::string text() const;
  void setText(const std::string& text);

  COLORREF color() const noexcept { return color_; }
  void setColor(COLORREF color);

  Align align() const noexcept { return align_; }
  void setAlign(Align align);

  bool bold() const noexcept { return bold_; }
  void setBold(bool bold);
  HFONT font() const noexcept;

  bool focused() const noexcept { return GetFocus() == handle(); }
  bool setFocus() noexcept;
  void invalidate() const noexcept;

  // Lays out the aligned children: top ones stack downwards in creation
  // order, bottom ones upwards, then left and right ones share the height
  // that remains, and a client child takes the rest.
  void realign();

 protected:
  Control() = default;
  explicit Control(Control* parent) noexcept : parent_(parent), dpi_(parent ? parent->dpi_ : kDesignDpi) {}

  // Creates a window of one of our own registered classes (`className` is
  // registered on first use with this module's window procedure).
  void createOwnWindow(const char* className, DWORD style, DWORD exStyle, const Bounds& bounds, const std::string& text,
                       HWND parentOverride = nullptr, UINT classStyle = 0);
  // Creates a system control (EDIT, up-down, ...) and subclasses it.
  void createSystemWindow(const char* className, DWORD style, DWORD exStyle, const Bounds& bounds,
                          const std::string& text = {});

  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Messages a parent forwards to the child they concern (WM_COMMAND,
  // WM_NOTIFY, WM_xSCROLL, WM_CTLCOLORx). Answering nothing lets the parent
  // handle the message as usual.
  virtual std::optional<LRESULT> reflected(UINT message, WPARAM wParam, LPARAM lParam);

  // Painting for own-class controls: called with an off-screen DC of the
  // client size; the default fills the control's colour.
  virtual void paint(HDC dc, const RECT& client);

  // Called after the control was resized (its aligned children included).
  virtual void resized() {}

  // Called once the control and its children have been placed again for a
  // new DPI: a control that measures, loads pictures or makes fonts for the
  // DPI does it again here.
  virtual void dpiChanged() {}

  // Takes `dpi` for this control and everything inside it.
  void applyDpi(int dpi);
  void setOwnDpi(int dpi) noexcept { dpi_ = dpi; }

 private:
  LRESULT onPaint();
  std::optional<LRESULT> reflectToChild(UINT message, WPARAM wParam, LPARAM lParam);
  void removeChild(Control* child) noexcept;

  Control* parent_ = nullptr;
  std::vector<Control*> children_;
  bool realigning_ = false;
  COLORREF color_ = kFace;
  Align align_ = Align::none;
  bool bold_ = false;
  int dpi_ = kDesignDpi;
  std::optional<Bounds> designed_;  // children only
};

}  // namespace ui
