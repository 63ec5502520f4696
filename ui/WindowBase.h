#pragma once
// Binds a C++ object to its window handle and routes the window's messages
// to it: a window of one of our own classes is bound on WM_NCCREATE, so
// that even WM_NCCALCSIZE and WM_CREATE reach the object; a system control
// (EDIT, up-down, ...) is bound by subclassing it once made. The binding
// ends on WM_NCDESTROY. Every message passes one noexcept dispatch, which
// turns an exception into the application's error box.

#include <windows.h>

#include <string>

namespace ui {

class WindowBase {
 public:
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  // The object bound to `window`, if it is one of ours.
  static WindowBase* boundTo(HWND window) noexcept;

  HWND handle() const noexcept { return window_; }

 protected:
  WindowBase() = default;
  virtual ~WindowBase() = default;

  // Creates a window of our own class `className` (registered on first use
  // with `classStyle`), bound to this object from its first message.
  void createBoundWindow(const char* className, UINT classStyle, DWORD style, DWORD exStyle, const RECT& place,
                         const std::string& text, HWND parent);
  // Binds a system control's window, made by the caller, to this object.
  void bindSystemWindow(HWND window) noexcept;
  // A system control keeps its own painting and default handling.
  bool subclassed() const noexcept { return subclassed_; }

  virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT defaultHandling(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  friend LRESULT CALLBACK ownWindowProc(HWND, UINT, WPARAM, LPARAM) noexcept;
  friend LRESULT CALLBACK systemSubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR) noexcept;

  LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  void attach(HWND window) noexcept;
  void detach() noexcept;

  HWND window_ = nullptr;
  bool subclassed_ = false;
};

}  // namespace ui
