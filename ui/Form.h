#pragma once
// A top-level window registered under its form class name, so that outside
// tools find it by class. Forms are created once and then shown and hidden.

#include <string>
#include <vector>

#include "ui/ClickableControl.h"
#include "ui/Colors.h"
#include "ui/Control.h"

namespace ui {

class PopupMenu;

struct FormOptions {
  std::string className;  // "Tfmain", "TStartForm", ...
  std::string caption;
  int clientWidth = 300;  // designed, at 96 DPI
  int clientHeight = 200;
  bool borderless = true;  // false: fixed dialog frame with a close box
  bool stayOnTop = false;
  bool centred = false;  // centred on the primary screen at every show
  bool keyPreview = false;
  COLORREF color = kFace;
};

class Form : public Control {
 public:
  explicit Form(const FormOptions& options);

  void show();  // not modal
  void hide();
  // Asks formCloseQuery, then runs formClose and hides the window; the main
  // form's close ends the application. A modal form's close ends its modal
  // loop with ModalResult::cancel unless a result was set.
  void close();
  // Shows the form and runs a nested message loop until it closes. The form
  // is owned by the window it blocks (`blocked`, or else the program's
  // active window when the form disables it) and stays so afterwards.
  ModalResult showModal(const Form* blocked = nullptr);
  bool modal() const noexcept { return modal_; }
  ModalResult modalResult() const noexcept { return modalResult_; }
  // A result other than none ends the modal loop once the current handler
  // has returned.
  void setModalResult(ModalResult result) noexcept { modalResult_ = result; }

  // Escape clicks the first visible one of these.
  void addCancelControl(ClickableControl& control) { cancelControls_.push_back(&control); }
  // Menus whose commands arrive as WM_COMMAND at this form.
  void addMenu(PopupMenu& menu) { menus_.push_back(&menu); }

  bool active() const noexcept { return GetActiveWindow() == handle(); }
  // The designed client size, scaled to the form's DPI.
  void setClientSize(int width, int height);
  int designedClientWidth() const noexcept { return options_.clientWidth; }

  // What the form does when the system tells it of a new DPI (it was moved
  // to a monitor of another scale): takes the system's suggested rectangle
  // and lays itself out again.
  void takeDpi(int dpi, const RECT& suggested);
  void centre();

  // The dialog keys of the message loop (Escape, and every key first when
  // keyPreview is on); true when handled.
  bool dialogKey(const MSG& message);

 protected:
  virtual void formActivate() {}
  virtual bool formCloseQuery() { return true; }
  virtual void formClose() {}
  // With keyPreview: every key press of the form's controls comes here first;
  // true swallows it.
  virtual bool formKeyDown(WPARAM /*key*/) { return false; }

  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Places the form for a new DPI; a form whose extent is not a designed
  // size (the overlay over every monitor) keeps its own.
  virtual void placeForDpi(const RECT& suggested);

 private:
  bool clickCancelControl();
  bool offerAccelerator(char key);
  bool offerAccelerator(Control& control, WPARAM letter);
  bool dispatchMenuCommand(UINT id);

  FormOptions options_;
  bool modal_ = false;
  ModalResult modalResult_ = ModalResult::none;
  std::vector<ClickableControl*> cancelControls_;
  std::vector<PopupMenu*> menus_;
};

}  // namespace ui
