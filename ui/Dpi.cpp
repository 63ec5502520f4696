/*
 * Answers DPI questions through user32 calls looked up at run time, so the program still starts on
 * systems that lack them. Lookups used repeatedly are kept in function statics. Where a call is
 * missing or fails, the answer falls from the window's DPI to the system's, then to the screen's
 * and at last to kDesignDpi.
 */
#include "ui/Dpi.h"

#include "ui/Handles.h"
#include "ui/Scale.h"

namespace ui {

namespace {

// Pseudo handles of the awareness contexts; older headers may lack them.
const auto kPerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
const auto kPerMonitorAware = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3));

using SetAwarenessContext = BOOL(WINAPI*)(HANDLE);
using GetDpiFor = UINT(WINAPI*)(HWND);
using GetDpiForProcess = UINT(WINAPI*)();
using GetMetricForDpi = int(WINAPI*)(int, UINT);
using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// user32 is loaded in every process of ours; its exports are looked up once.
template <typename Function>
Function user32Function(const char* name) noexcept {
  // Null when the system lacks the export, so callers test the result before calling it.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

int screenDpi() noexcept {
  const WindowDC screen(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
  // Never zero or negative, since conversions back to designed units divide by the DPI.
  return dpi > 0 ? dpi : kDesignDpi;
}

}  // namespace

void declareDpiAwareness() noexcept {
  const auto setContext = user32Function<SetAwarenessContext>("SetProcessDpiAwarenessContext");
  // GetLastError is read only after a failed call, before anything else can change it. Awareness
  // has to be set before the process creates its first window.
  if (!setContext || setContext(kPerMonitorAwareV2) || GetLastError() == ERROR_ACCESS_DENIED) return;
  // Systems before version 2 reject its context as an invalid parameter.
  setContext(kPerMonitorAware);
}

int systemDpi() noexcept {
  static const auto forSystem = user32Function<GetDpiForProcess>("GetDpiForSystem");
  if (forSystem) {
    const UINT dpi = forSystem();
    if (dpi > 0) return static_cast<int>(dpi);
  }
  return screenDpi();
}

int windowDpi(HWND window) noexcept {
  static const auto forWindow = user32Function<GetDpiFor>("GetDpiForWindow");
  if (forWindow && window) {
    const UINT dpi = forWindow(window);
    // Zero means the window is invalid; like a null window, it gets the system DPI.
    if (dpi > 0) return static_cast<int>(dpi);
  }
  return systemDpi();
}

int systemMetric(int index, int dpi) noexcept {
  static const auto forDpi = user32Function<GetMetricForDpi>("GetSystemMetricsForDpi");
  if (forDpi) return forDpi(index, static_cast<UINT>(dpi));
  // Here `dpi` has no effect: the metric is the one for the system DPI.
  return GetSystemMetrics(index);
}

RECT windowRectFor(const RECT& client, DWORD style, DWORD exStyle, int dpi) noexcept {
  static const auto adjustForDpi = user32Function<AdjustForDpi>("AdjustWindowRectExForDpi");
  RECT frame = client;
  if (!adjustForDpi || !adjustForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi)))
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  // The frame grows outwards, so a client area starting at (0, 0) can give a negative left and
  // top; the window's size is the difference of the edges.
  return frame;
}

}  // namespace ui
