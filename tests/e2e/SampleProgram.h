#pragma once
// Other programs' windows for the end-to-end tests: the sample program of
// ours (tests/SampleProgramRun.h), and bringing a window to the front as a
// user brings it forward.

#include <windows.h>

#include <string>

#include "tests/SampleProgramRun.h"
#include "tests/TestSupport.h"
#include "tests/e2e/TrayDriver.h"
#include "ui/WideText.h"

namespace e2e {

// Longer than Wine takes to hand the front on after a hide (about 15 ms
// seen), so a window still in front after it has kept the front.
constexpr DWORD kFrontSettleMs = 150;

// The sample program, started from `folder` as its working folder.
using testsupport::SampleProgram;
using testsupport::SampleStyle;

inline std::string sampleExe() { return buildFolder() + "SampleProgram.exe"; }

inline BOOL CALLBACK notAtTheOrigin(HMONITOR, HDC, LPRECT r, LPARAM data) {
  if (r->left == 0 && r->top == 0) return TRUE;
  *reinterpret_cast<RECT*>(data) = *r;
  return FALSE;
}

inline RECT secondMonitor() {
  RECT found{};
  EnumDisplayMonitors(nullptr, nullptr, notAtTheOrigin, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Another window can take the front a moment after this one got it: when
// a window hides (the settings window after OK, the tray menu), Wine hands
// the front to a window of its choice, in another process, and that can
// land after this call. As a user who sees another window come forward
// would, the window is brought forward again until it stays there.
inline bool bringToFront(HWND window) {
  return testsupport::waitUntil(
      [&] {
        if (GetForegroundWindow() != window) SetForegroundWindow(window);
        Sleep(kFrontSettleMs);
        return GetForegroundWindow() == window;
      },
      5000);
}

}  // namespace e2e
