#include "ui/Form.h"

#include <algorithm>
#include <cctype>

#include "ui/Application.h"
#include "ui/Dpi.h"
#include "ui/Errors.h"
#include "ui/Geometry.h"
#include "ui/PopupMenu.h"

namespace ui {

namespace {

DWORD styleOf(const FormOptions& o) {
  return o.borderless ? WS_POPUP | WS_CLIPCHILDREN : WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
}

DWORD exStyleOf(const FormOptions& o) {
  DWORD ex = o.borderless ? 0 : WS_EX_DLGMODALFRAME;
  if (o.stayOnTop) ex |= WS_EX_TOPMOST;
  return ex;
}

// Windows a modal form disables: every other visible, enabled top-level
// window of this thread.
struct DisabledWindows {
  HWND except;
  std::vector<HWND> windows;
};

BOOL CALLBACK collectEnabled(HWND window, LPARAM data) {
  auto* list = reinterpret_cast<DisabledWindows*>(data);
  if (window != list->except && IsWindowVisible(window) && IsWindowEnabled(window)) list->windows.push_back(window);
  return TRUE;
}

// The system keeps an owned window above its owner, so a modal form owned
// by the window it blocks can never open behind that window, which it has
// disabled and which would then take no click. The form stays owned by the
// window it blocked last, which keeps it off the taskbar as the
// application's hidden window did: under Wine every change of a window's
// owner remakes its drawing surface, and the screen-sized grab overlay,
// given back its old owner after each grab, kept up to three of them.
void ownBy(HWND form, HWND blocked) noexcept {
  if (blocked && GetWindow(form, GW_OWNER) != blocked)
    SetWindowLongPtrW(form, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(blocked));
}

// The window a modal form blocks: the one its caller names, or else the
// program's active window when the form disables it, which is the window
// the user acted in unless another program holds the foreground.
HWND blockedWindow(const Form* named, HWND active, const DisabledWindows& others) {
  if (named) return named->handle() == others.except ? nullptr : named->handle();
  const std::vector<HWND>& disabled = others.windows;
  return std::find(disabled.begin(), disabled.end(), active) != disabled.end() ? active : nullptr;
}

bool isEdit(HWND window) {
  wchar_t name[16]{};
  return window && GetClassNameW(window, name, static_cast<int>(std::size(name))) && lstrcmpiW(name, L"Edit") == 0;
}

}  // namespace

Form::Form(const FormOptions& options) : options_(options) {
  application().initialize();
  setColor(options.color);
  setOwnDpi(systemDpi());
  const RECT frame = windowRectFor({0, 0, scale(options.clientWidth), scale(options.clientHeight)}, styleOf(options),
                                   exStyleOf(options), dpi());
  createOwnWindow(options.className.c_str(), styleOf(options), exStyleOf(options),
                  {CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top}, options.caption,
                  application().window(), CS_DBLCLKS);
}

void Form::setClientSize(int width, int height) {
  options_.clientWidth = width;
  options_.clientHeight = height;
  const RECT frame = windowRectFor({0, 0, scale(width), scale(height)}, GetWindowLongW(handle(), GWL_STYLE),
                                   GetWindowLongW(handle(), GWL_EXSTYLE), dpi());
  SetWindowPos(handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::centre() {
  const Bounds b = bounds();
  const Point origin = centredOrigin(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), b.width, b.height);
  SetWindowPos(handle(), nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::show() {
  if (options_.centred && !visible()) centre();
  ShowWindow(handle(), SW_SHOW);
  // When another process holds the foreground the system may refuse it; the
  // window then at least becomes this program's active window.
  SetForegroundWindow(handle());
  if (GetActiveWindow() != handle()) SetActiveWindow(handle());
  BringWindowToTop(handle());
}

void Form::hide() { ShowWindow(handle(), SW_HIDE); }

void Form::close() {
  if (modal_) {
    if (modalResult_ == ModalResult::none) modalResult_ = ModalResult::cancel;
    return;
  }
  if (!formCloseQuery()) return;
  formClose();
  if (application().mainForm() == this)
    application().terminate();
  else
    hide();
}

ModalResult Form::showModal(const Form* blocked) {
  DisabledWindows others{handle(), {}};
  EnumThreadWindows(GetCurrentThreadId(), collectEnabled, reinterpret_cast<LPARAM>(&others));
  for (HWND window : others.windows) EnableWindow(window, FALSE);
  HWND previouslyActive = GetActiveWindow();
  ownBy(handle(), blockedWindow(blocked, previouslyActive, others));

  modal_ = true;
  modalResult_ = ModalResult::none;
  show();
  for (;;) {
    if (!application().handleMessage()) {
      // A quit request ends this loop and, posted again, the one outside.
      PostQuitMessage(0);
      if (modalResult_ == ModalResult::none) modalResult_ = ModalResult::cancel;
      break;
    }
    if (modalResult_ == ModalResult::none) continue;
    if (formCloseQuery()) {
      formClose();
      break;
    }
    modalResult_ = ModalResult::none;
  }
  const ModalResult result = modalResult_;
  modal_ = false;

  for (HWND window : others.windows)
    if (IsWindow(window)) EnableWindow(window, TRUE);
  if (previouslyActive && IsWindow(previouslyActive)) SetActiveWindow(previouslyActive);
  hide();
  return result;
}

// The window takes its new size first, so that its children are placed
// against the client area they will have.
void Form::takeDpi(int dpi, const RECT& suggested) {
  placeForDpi(suggested);
  applyDpi(dpi);
}

void Form::placeForDpi(const RECT& suggested) {
  SetWindowPos(handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Form::dialogKey(const MSG& message) {
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (options_.keyPreview && message.message == WM_KEYDOWN && formKeyDown(message.wParam)) return true;
      return message.wParam == VK_ESCAPE && clickCancelControl();
    // Accelerators are ASCII letters: a character beyond ASCII cut to a byte
    // could pass for one ("\u0141" for "A").
    case WM_SYSCHAR:
      return message.wParam < 0x80 && offerAccelerator(static_cast<char>(message.wParam));
    case WM_CHAR:
      // Letters typed into an edit are text, not accelerators.
      return message.wParam < 0x80 && !isEdit(GetFocus()) && offerAccelerator(static_cast<char>(message.wParam));
    default:
      return false;
  }
}

bool Form::offerAccelerator(char key) {
  const auto letter = static_cast<WPARAM>(std::tolower(static_cast<unsigned char>(key)));
  return offerAccelerator(*this, letter);
}

bool Form::offerAccelerator(Control& control, WPARAM letter) {
  for (Control* child : control.children()) {
    if (SendMessageW(child->handle(), kDialogChar, letter, 0) == 1) return true;
    if (offerAccelerator(*child, letter)) return true;
  }
  return false;
}

bool Form::clickCancelControl() {
  for (ClickableControl* control : cancelControls_) {
    if (!control->showing() || !IsWindowEnabled(control->handle())) continue;
    control->click();
    return true;
  }
  return false;
}

bool Form::dispatchMenuCommand(UINT id) {
  return std::any_of(menus_.begin(), menus_.end(), [id](PopupMenu* menu) { return menu->dispatch(id); });
}

LRESULT Form::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) formActivate();
      return defaultHandling(message, wParam, lParam);
    case WM_CLOSE:
      close();
      return 0;
    case WM_DPICHANGED:
      takeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_QUERYENDSESSION:
      return application().mainForm() == this ? (formCloseQuery() ? TRUE : FALSE) : TRUE;
    case WM_COMMAND:
      if (lParam == 0 && HIWORD(wParam) == 0 && dispatchMenuCommand(LOWORD(wParam))) return 0;
      return Control::handleMessage(message, wParam, lParam);
    default:
      return Control::handleMessage(message, wParam, lParam);
  }
}

}  // namespace ui
