/*
 * Ties each window to a C++ object and sends its messages to that object's handleMessage().
 * Windows of our own classes are bound while they are being created; system controls are bound
 * afterwards by a subclass. Both paths meet in dispatch(), and defaultHandling() passes a message
 * on by the route that fits the kind of window. The binding is a window property holding the
 * object's pointer, and it ends with WM_NCDESTROY.
 */
#include "ui/WindowBase.h"

#include <commctrl.h>

#include "ui/Application.h"
#include "ui/Errors.h"
#include "ui/WideText.h"

namespace ui {

LRESULT CALLBACK ownWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
LRESULT CALLBACK systemSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR data) noexcept;

namespace {

constexpr wchar_t kControlProperty[] = L"Zentaro.Control";
// Together with the procedure this identifies the subclass, so setting and removing it must use
// the same pair.
constexpr UINT_PTR kSubclassId = 0x5A54;

HINSTANCE moduleHandle() noexcept { return GetModuleHandleW(nullptr); }

void registerOwnClass(const char* className, UINT classStyle) {
  const std::wstring name = wide(className);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  // A class is registered once, by the first window that needs it; a different classStyle given
  // later for the same name has no effect.
  if (GetClassInfoExW(moduleHandle(), name.c_str(), &existing)) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = classStyle;
  wc.lpfnWndProc = ownWindowProc;
  wc.hInstance = moduleHandle();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = name.c_str();
  if (!RegisterClassExW(&wc)) throwLastError(std::string("Cannot register window class ") + className);
}

}  // namespace

// Binding on WM_NCCREATE means even WM_NCCALCSIZE and WM_CREATE reach the
// object; WM_NCDESTROY is the last message, so the binding ends there.
LRESULT CALLBACK ownWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  if (message == WM_NCCREATE) {
    // The pointer createBoundWindow() passed as its last argument. It was a WindowBase* there and
    // must be cast back to exactly that type.
    auto* bound = static_cast<WindowBase*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    bound->attach(window);
  }
  // Looked up after attach(), so WM_NCCREATE itself reaches the object. Messages that come
  // earlier, such as WM_GETMINMAXINFO, find no binding and get the default treatment.
  if (WindowBase* bound = WindowBase::boundTo(window)) return bound->dispatch(message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK systemSubclassProc(HWND, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR data) noexcept {
  return reinterpret_cast<WindowBase*>(data)->dispatch(message, wParam, lParam);
}

WindowBase* WindowBase::boundTo(HWND window) noexcept {
  return window ? static_cast<WindowBase*>(GetPropW(window, kControlProperty)) : nullptr;
}

void WindowBase::attach(HWND window) noexcept {
  window_ = window;
  SetPropW(window, kControlProperty, this);
}

// window_ is cleared last because both removals need it.
void WindowBase::detach() noexcept {
  RemovePropW(window_, kControlProperty);
  if (subclassed_) RemoveWindowSubclass(window_, systemSubclassProc, kSubclassId);
  subclassed_ = false;
  window_ = nullptr;
}

void WindowBase::createBoundWindow(const char* className, UINT classStyle, DWORD style, DWORD exStyle,
                                   const RECT& place, const std::string& text, HWND parent) {
  registerOwnClass(className, classStyle);
  // The handle is only tested here: attach() has already stored it during the call. Handlers
  // therefore run before CreateWindowExW returns.
  if (!CreateWindowExW(exStyle, wide(className).c_str(), wide(text).c_str(), style, place.left, place.top,
                       place.right - place.left, place.bottom - place.top, parent, nullptr, moduleHandle(), this))
    throwLastError(std::string("Cannot create window ") + className);
}

// The control already exists, so the messages of its creation never reach the object.
void WindowBase::bindSystemWindow(HWND window) noexcept {
  attach(window);
  subclassed_ = SetWindowSubclass(window, systemSubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

// No exception may cross into user32: whatever a handler throws ends here,
// in the application's error box, and the message loop goes on.
LRESULT WindowBase::dispatch(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  // Default handling comes first, since it needs window_ and subclassed_, which detach() resets.
  // This message does not reach handleMessage().
  if (message == WM_NCDESTROY) {
    const LRESULT result = defaultHandling(message, wParam, lParam);
    detach();
    return result;
  }
  try {
    return handleMessage(message, wParam, lParam);
  } catch (...) {
    // The call takes no argument, so it has to stay inside the catch block, where the exception is
    // still the current one.
    application().handleException();
    return 0;
  }
}

LRESULT WindowBase::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return defaultHandling(message, wParam, lParam);
}

LRESULT WindowBase::defaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  // Leads on to the control's own procedure; DefWindowProcW would bypass it and the control would
  // lose its behaviour.
  if (subclassed_) return DefSubclassProc(window_, message, wParam, lParam);
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace ui
