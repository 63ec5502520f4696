#pragma once
// The display scale as the system reports it. The per-monitor calls arrived
// with Windows 10; on older systems each falls back to the one system DPI.

#include <windows.h>

namespace ui {

// Asks for per-monitor awareness (version 2, else version 1) at run time, for
// systems that ignore the manifest's declaration. A system that already fixed
// the awareness (from the manifest, or Wine, which makes every process
// per-monitor aware) refuses with "access denied": that is not an error.
void declareDpiAwareness() noexcept;

// The DPI of the primary monitor as the system gives it to this process.
int systemDpi() noexcept;

// The DPI of the monitor `window` is on, as the system last told the window.
int windowDpi(HWND window) noexcept;

// The system metric `index` (SM_CXSMICON, SM_CXVSCROLL, ...) at `dpi`.
int systemMetric(int index, int dpi) noexcept;

// The window rectangle for the client rectangle `client` at `dpi`.
RECT windowRectFor(const RECT& client, DWORD style, DWORD exStyle, int dpi) noexcept;

}  // namespace ui
