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

 private:
  HWND window_;
};

}  // namespace

std::optional<ui::Rect> lockAreaOfWindow(HWND window) { return lockAreaOf(SystemWindowRects(window)); }

RECT monitorShowing(const ui::Rect& area) {
  const RECT r = ui::toRECT(area);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info)) return r;
  return info.rcMonitor;
}

}  // namespace lock
