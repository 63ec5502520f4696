#include "lock/WindowFrame.h"

#include "lock/WindowArea.h"
#include "ui/SystemRect.h"

namespace lock {

namespace {

// DwmGetWindowAttribute, looked up once: where the system has no desktop
// window manager the window's own rectangle is all there is.
using DwmAttributeQuery = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
constexpr DWORD kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS

DwmAttributeQuery findDwmAttributeQuery() {
  const HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
  return dwm ? reinterpret_cast<DwmAttributeQuery>(
                   reinterpret_cast<void*>(GetProcAddress(dwm, "DwmGetWindowAttribute")))
             : nullptr;
}

class SystemWindowRects final : public WindowRectSource {
 public:
  explicit SystemWindowRects(HWND window) : window_(window) {}
  std::optional<ui::Rect> visibleFrame() const override {
    static const DwmAttributeQuery query = findDwmAttributeQuery();
    RECT r{};
    if (!query || FAILED(query(window_, kExtendedFrameBounds, &r, sizeof(r)))) return std::nullopt;
    return ui::fromRECT(r);
  }
  std::optional<ui::Rect> windowRect() const override {
    RECT r{};
    if (!GetWindowRect(window_, &r)) return std::nullopt;
    return ui::fromRECT(r);
  }
  std::optional<ui::Rect> clientArea() const override { return clientAreaOfWindow(window_); }

 private:
  HWND window_;
};

}  // namespace

std::optional<ui::Rect> lockAreaOfWindow(HWND window, WindowPart part) {
  return lockAreaOf(SystemWindowRects(window), part);
}

// The process is per-monitor aware, so both calls answer in physical
// pixels, as ClipCursor takes them. MapWindowPoints answers 0 both for a
// failure and for a client area at the screen's origin: the last error
// tells them apart.
std::optional<ui::Rect> clientAreaOfWindow(HWND window) {
  RECT r{};
  if (!GetClientRect(window, &r) || r.right <= r.left || r.bottom <= r.top) return std::nullopt;
  SetLastError(ERROR_SUCCESS);
  if (MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2) == 0 && GetLastError() != ERROR_SUCCESS)
    return std::nullopt;
  return ui::fromRECT(r);
}

RECT monitorShowing(const ui::Rect& area) {
  const RECT r = ui::toRECT(area);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info)) return r;
  return info.rcMonitor;
}

}  // namespace lock
