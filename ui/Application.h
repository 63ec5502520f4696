#pragma once
// The application object: title, the hidden owner window that keeps every
// form off the taskbar, the message loop, and the default error handling.

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/Handles.h"

namespace ui {

class Form;

class Application {
 public:
  static Application& instance();

  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Registers the common controls and creates the hidden owner window.
  void initialize();

  const std::string& title() const noexcept { return title_; }
  void setTitle(std::string title);

  // The hidden top-level window that owns every form: owned windows get no
  // taskbar button.
  HWND window() const noexcept { return window_; }

  Form* mainForm() const noexcept { return mainForm_; }
  void setMainForm(Form* form) noexcept { mainForm_ = form; }

  // Runs the message loop until terminate() or the main form closes.
  void run();
  // Handles every message already waiting, then returns.
  void processMessages();
  // The same, but while a pop-up menu's loop runs on this thread it leaves
  // keyboard and mouse input in the queue: for work that runs from a timer
  // and so may run inside that loop, whose input it is.
  void processMessagesBesideMenus();
  // Waits for and handles one message; false once the loop must end.
  bool handleMessage();
  // Ends the message loop (a quit request posted to this thread's queue).
  void terminate() noexcept;
  bool terminated() const noexcept { return terminated_; }

  // The default error handling: the text in a box captioned with the title.
  // Tests may divert it; the box is the default.
  using ErrorSink = std::function<void(const std::string& text)>;
  void setErrorSink(ErrorSink sink) { errorSink_ = std::move(sink); }
  void showError(const std::string& text) noexcept;
  // Call from a catch block: shows the exception in flight.
  void handleException() noexcept;

  // While one lives, errors are kept, and shown in order once the last one
  // ends: for work another process waits on, whose answer a box's modal
  // loop would keep back until the user closed the box.
  class ErrorHold {
   public:
    explicit ErrorHold(Application& application) noexcept;
    ~ErrorHold();
    ErrorHold(const ErrorHold&) = delete;
    ErrorHold& operator=(const ErrorHold&) = delete;

   private:
    Application& application_;
  };

  // What another process sends the hidden window with WM_COPYDATA: the
  // handler's answer goes back to the sender; without one, 0.
  using CopyDataHandler = std::function<LRESULT(HWND sender, const COPYDATASTRUCT& data)>;
  void setCopyDataHandler(CopyDataHandler handler) { copyDataHandler_ = std::move(handler); }
  LRESULT copyData(HWND sender, const COPYDATASTRUCT& data) const;

  // 8-point MS Sans Serif, plain or bold, at a DPI, shared by every control.
  HFONT font(bool bold, int dpi);

 private:
  Application() = default;
  bool preTranslate(MSG& message);
  void processWaiting(UINT removeFlags);

  std::string title_ = "Zentaro";
  HWND window_ = nullptr;
  Form* mainForm_ = nullptr;
  bool terminated_ = false;
  ErrorSink errorSink_;
  int errorHolds_ = 0;
  std::vector<std::string> heldErrors_;
  CopyDataHandler copyDataHandler_;
  std::map<std::pair<int, bool>, UniqueFont> fonts_;
};

inline Application& application() { return Application::instance(); }

}  // namespace ui
