#include "ui/Application.h"

#include <commctrl.h>

#include <exception>

#include "ui/Dpi.h"
#include "ui/Errors.h"
#include "ui/Fonts.h"
#include "ui/Form.h"
#include "ui/WideText.h"

namespace ui {

namespace {
constexpr wchar_t kApplicationClass[] = L"TApplication";

LRESULT CALLBACK applicationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA && lParam != 0)
    return Application::instance().copyData(reinterpret_cast<HWND>(wParam),
                                            *reinterpret_cast<const COPYDATASTRUCT*>(lParam));
  return DefWindowProcW(window, message, wParam, lParam);
}
}  // namespace

Application& Application::instance() {
  static Application application;
  return application;
}

void Application::initialize() {
  if (window_) return;
  // Before the first window: a window keeps the awareness it was made with.
  declareDpiAwareness();
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_HOTKEY_CLASS |
                                                      ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = applicationWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kApplicationClass;
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throwLastError("Cannot register the application window");
  // A tool window that is never shown: the forms it owns get no taskbar
  // button, and it never gets one either.
  window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kApplicationClass, wide(title_).c_str(), WS_POPUP, 0, 0, 0, 0, nullptr,
                            nullptr, wc.hInstance, nullptr);
  if (!window_) throwLastError("Cannot create the application window");
}

// An exception must not unwind into the system's dispatch of another
// process's message.
LRESULT Application::copyData(HWND sender, const COPYDATASTRUCT& data) const {
  if (!copyDataHandler_) return 0;
  try {
    return copyDataHandler_(sender, data);
  } catch (...) {
    return 0;
  }
}

void Application::setTitle(std::string title) {
  title_ = std::move(title);
  if (window_) SetWindowTextW(window_, wide(title_).c_str());
}

void Application::run() {
  while (handleMessage()) {
  }
}

bool Application::handleMessage() {
  MSG message{};
  const BOOL got = GetMessageW(&message, nullptr, 0, 0);
  if (got == 0 || got == -1) {
    terminated_ = true;
    return false;
  }
  if (!preTranslate(message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

void Application::processMessages() { processWaiting(PM_REMOVE); }

// A menu's loop reads its keys and clicks from this thread's queue: taken and
// dispatched here, they would reach the menu's owner instead and the open
// menu would never see them. Posted messages, hot keys, timers and paints
// still run, so a shortcut or a tray click waiting in the queue is handled.
// Outside a menu, input is handled too: a click on a window of this thread
// brings it forward only once it is taken from the queue.
void Application::processMessagesBesideMenus() {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof(thread);
  const bool inMenu = GetGUIThreadInfo(GetCurrentThreadId(), &thread) && (thread.flags & GUI_INMENUMODE) != 0;
  processWaiting(inMenu ? PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE | PM_QS_PAINT : PM_REMOVE);
}

void Application::processWaiting(UINT removeFlags) {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, removeFlags)) {
    if (message.message == WM_QUIT) {
      terminated_ = true;
      // Leave the quit request for the loop that owns it.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (!preTranslate(message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

void Application::terminate() noexcept {
  terminated_ = true;
  PostQuitMessage(0);
}

bool Application::preTranslate(MSG& message) {
  const UINT m = message.message;
  const bool key = m == WM_KEYDOWN || m == WM_SYSKEYDOWN || m == WM_CHAR || m == WM_SYSCHAR;
  if (!key || !message.hwnd) return false;
  auto* form = dynamic_cast<Form*>(Control::fromHandle(GetAncestor(message.hwnd, GA_ROOT)));
  try {
    return form && form->dialogKey(message);
  } catch (...) {
    handleException();
    return true;
  }
}

void Application::showError(const std::string& text) noexcept {
  try {
    if (errorHolds_ > 0) {
      heldErrors_.push_back(text);
      return;
    }
    if (errorSink_) {
      errorSink_(text);
      return;
    }
  } catch (...) {
  }
  MessageBoxW(GetActiveWindow(), wide(text).c_str(), wide(title_).c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

Application::ErrorHold::ErrorHold(Application& application) noexcept : application_(application) {
  ++application_.errorHolds_;
}

Application::ErrorHold::~ErrorHold() {
  if (--application_.errorHolds_ > 0) return;
  for (const std::string& text : std::exchange(application_.heldErrors_, {})) application_.showError(text);
}

void Application::handleException() noexcept {
  try {
    throw;
  } catch (const std::exception& error) {
    showError(error.what());
  } catch (...) {
    showError("Unknown error.");
  }
}

HFONT Application::font(bool bold, int dpi) {
  UniqueFont& slot = fonts_[{dpi, bold}];
  if (!slot) slot = makeFont({.bold = bold}, dpi);
  return slot.get();
}

}  // namespace ui
