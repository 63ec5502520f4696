#pragma once
// Owning wrappers for every kind of handle the program takes, so that each is
// given back on every path, exceptions included.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace ui {

namespace detail {
struct HandleCloser {
  void operator()(HANDLE h) const noexcept { CloseHandle(h); }
};
struct GdiDeleter {
  void operator()(void* h) const noexcept { DeleteObject(static_cast<HGDIOBJ>(h)); }
};
struct DcDeleter {
  void operator()(HDC dc) const noexcept { DeleteDC(dc); }
};
struct IconDestroyer {
  void operator()(HICON h) const noexcept { DestroyIcon(h); }
};
struct ImageListDestroyer {
  void operator()(HIMAGELIST list) const noexcept { ImageList_Destroy(list); }
};
struct MenuDestroyer {
  void operator()(HMENU h) const noexcept { DestroyMenu(h); }
};
struct KeyCloser {
  void operator()(HKEY h) const noexcept { RegCloseKey(h); }
};
struct ViewUnmapper {
  void operator()(void* view) const noexcept { UnmapViewOfFile(view); }
};
struct HookRemover {
  void operator()(HHOOK h) const noexcept { UnhookWindowsHookEx(h); }
};
struct WinEventUnhooker {
  void operator()(HWINEVENTHOOK h) const noexcept { UnhookWinEvent(h); }
};
struct ModuleFreer {
  void operator()(HMODULE module) const noexcept { FreeLibrary(module); }
};
struct LocalFreer {
  void operator()(void* memory) const noexcept { LocalFree(memory); }
};
}  // namespace detail

// A window handle in the system's own 32-bit form (shared records, handle
// texts): exact on 64-bit Windows too, where window handles are 32-bit values
// sign-extended, so reading one back extends the sign again.
inline std::uint32_t handleValue(HWND window) noexcept {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
}
inline HWND windowOfValue(std::uint32_t value) noexcept {
  return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(value)));
}

// A kernel object handle. The system answers "no handle" with null from some
// calls (CreateMutex, OpenProcess) and with INVALID_HANDLE_VALUE from others
// (CreateFile): both become the one empty handle here, so callers only ever
// test for empty.
class UniqueHandle {
 public:
  UniqueHandle() noexcept = default;
  explicit UniqueHandle(HANDLE handle) noexcept : handle_(normalised(handle)) {}

  HANDLE get() const noexcept { return handle_.get(); }
  void reset(HANDLE handle = nullptr) noexcept { handle_.reset(normalised(handle)); }
  HANDLE release() noexcept { return handle_.release(); }
  explicit operator bool() const noexcept { return static_cast<bool>(handle_); }

 private:
  static HANDLE normalised(HANDLE handle) noexcept { return handle == INVALID_HANDLE_VALUE ? nullptr : handle; }

  std::unique_ptr<void, detail::HandleCloser> handle_;
};

using UniqueHook = std::unique_ptr<std::remove_pointer_t<HHOOK>, detail::HookRemover>;
using UniqueWinEventHook = std::unique_ptr<std::remove_pointer_t<HWINEVENTHOOK>, detail::WinEventUnhooker>;
using UniqueDC = std::unique_ptr<std::remove_pointer_t<HDC>, detail::DcDeleter>;
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, detail::IconDestroyer>;
using UniqueMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, detail::MenuDestroyer>;
using UniqueImageList = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, detail::ImageListDestroyer>;
using UniqueKey = std::unique_ptr<std::remove_pointer_t<HKEY>, detail::KeyCloser>;
using UniqueView = std::unique_ptr<void, detail::ViewUnmapper>;
using UniqueModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, detail::ModuleFreer>;
// Memory the system allocated for us with LocalAlloc.
template <typename T>
using UniqueLocal = std::unique_ptr<T, detail::LocalFreer>;

// Any GDI object: pen, brush, font, bitmap, region.
template <typename T>
using GdiObject = std::unique_ptr<std::remove_pointer_t<T>, detail::GdiDeleter>;
using UniqueBitmap = GdiObject<HBITMAP>;
using UniqueBrush = GdiObject<HBRUSH>;
using UniquePen = GdiObject<HPEN>;
using UniqueFont = GdiObject<HFONT>;

// GetDC / GetWindowDC paired with ReleaseDC.
class WindowDC {
 public:
  enum class Area { client, whole };
  explicit WindowDC(HWND window, Area area = Area::client) noexcept
      : window_(window), dc_(area == Area::client ? GetDC(window) : GetWindowDC(window)) {}
  ~WindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC get() const noexcept { return dc_; }
  explicit operator bool() const noexcept { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// BeginPaint / EndPaint.
class PaintDC {
 public:
  explicit PaintDC(HWND window) noexcept : window_(window) { dc_ = BeginPaint(window, &ps_); }
  ~PaintDC() { EndPaint(window_, &ps_); }
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  HDC get() const noexcept { return dc_; }
  const RECT& dirty() const noexcept { return ps_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// SelectObject undone at scope exit.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectedObject() {
    if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// An off-screen surface compatible with `reference`: paint into dc(), then
// copy to the screen in one BitBlt so nothing flickers.
class MemoryCanvas {
 public:
  MemoryCanvas(HDC reference, int width, int height) noexcept
      : dc_(CreateCompatibleDC(reference)),
        bitmap_(CreateCompatibleBitmap(reference, width > 0 ? width : 1, height > 0 ? height : 1)),
        select_(dc_.get(), bitmap_.get()),
        width_(width),
        height_(height) {}
  HDC dc() const noexcept { return dc_.get(); }
  void copyTo(HDC target, int x = 0, int y = 0) const noexcept {
    BitBlt(target, x, y, width_, height_, dc_.get(), 0, 0, SRCCOPY);
  }

 private:
  UniqueDC dc_;
  UniqueBitmap bitmap_;
  SelectedObject select_;
  int width_;
  int height_;
};

}  // namespace ui

namespace ui {
namespace detail {
struct WindowDestroyer {
  void operator()(HWND h) const noexcept { DestroyWindow(h); }
};
}  // namespace detail
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, detail::WindowDestroyer>;
}  // namespace ui
