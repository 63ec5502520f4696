#pragma once
// Driving real windows from a test, in process or from outside: real input
// through SendInput, bounded waits, the pointer clip and the tray icon as the
// system reports them, and pixels read back from the screen.

#include <windows.h>

// After windows.h, which it needs.
#include <shellapi.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ui/Application.h"
#include "ui/Dpi.h"
#include "ui/Scale.h"
#include "ui/WideText.h"

namespace testsupport {

// Every test process is per-monitor aware, as Zentaro is, before its first
// window: then the clip, window rectangles and input positions it reads and
// sends are the display's own pixels at every scale, never ones the system
// scaled down for a program that declared nothing.
inline const bool kTestsArePerMonitorAware = (ui::declareDpiAwareness(), true);

// A designed length as the windows show it at this session's display scale:
// the tests run at 96 DPI and again at 144.
inline int px(int designed) { return ui::scaled(designed, ui::systemDpi()); }

// Handles messages until `done` holds or `timeoutMs` passed; true if it held.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    ui::application().processMessages();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// Handles messages for `ms`: for checks that something does NOT happen,
// which have no condition to wait for.
inline void pumpFor(int ms) {
  pumpUntil([] { return false; }, ms);
}

// Polls `done` for up to `timeoutMs` without handling messages: for tests
// that watch another process.
template <typename Done>
bool waitUntil(Done done, int timeoutMs = 10000) {
  for (int waited = 0;; waited += 20) {
    if (done()) return true;
    if (waited >= timeoutMs) return false;
    Sleep(20);
  }
}

inline POINT toScreen(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  return p;
}

inline void sendMouse(DWORD flags, POINT at = {}) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  if (flags & MOUSEEVENTF_MOVE) {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    input.mi.dx = MulDiv(at.x - left, 65535, width - 1);
    input.mi.dy = MulDiv(at.y - top, 65535, height - 1);
    flags |= MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  }
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof(input));
}

inline void moveMouse(POINT at) { sendMouse(MOUSEEVENTF_MOVE, at); }

// A button event that carries its own position. Under Wine each move sent
// here also warps the X pointer, and the thread of the window underneath
// turns the X crossing events of those warps into moves of its own, after
// the input already queued for it: on a busy window they arrive late, so a
// bare button event lands wherever the last replayed move put the pointer
// (seen as drags that ended at their middle point or began at the previous
// drag's start).
inline void buttonAt(DWORD buttonFlags, POINT at) { sendMouse(buttonFlags | MOUSEEVENTF_MOVE, at); }

// A left click at a screen point.
inline void clickAt(POINT at) {
  moveMouse(at);
  sendMouse(MOUSEEVENTF_LEFTDOWN);
  sendMouse(MOUSEEVENTF_LEFTUP);
}

// Where the pointer waits between steps: away from every test window.
inline constexpr POINT kParking{5, 1070};

struct MainWindowSearch {
  DWORD process;
  HWND found = nullptr;
};

// A named callback: a lambda has no stdcall conversion in the 32-bit build.
inline BOOL CALLBACK matchMainWindow(HWND w, LPARAM data) {
  auto* search = reinterpret_cast<MainWindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(w, &owner);
  if (owner != search->process || !IsWindowVisible(w) || GetWindow(w, GW_OWNER)) return TRUE;
  search->found = w;
  return FALSE;
}

// The main window of another process: visible and owned by no other; null
// while it has none.
inline HWND mainWindowOf(DWORD process) {
  MainWindowSearch search{process};
  EnumWindows(matchMainWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline void sendKey(WORD key, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &input, sizeof(input));
}

inline void pressKey(WORD key) {
  sendKey(key, true);
  sendKey(key, false);
}

// Input that must arrive while this thread is busy in a modal loop (the
// system's window move loop, a message box): played from another thread
// with short pauses between the steps.
class InputScript {
 public:
  explicit InputScript(std::vector<std::function<void()>> steps, int pauseMs = 60)
      : thread_([this, steps = std::move(steps), pauseMs] {
          for (const auto& step : steps) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
          }
          finished_ = true;
        }) {}
  // A step may send a message to this thread (and wait for its answer)
  // after the modal loop has ended: while waiting for the script, this
  // thread answers sent messages, and only those, so the two never wait on
  // each other.
  ~InputScript() {
    constexpr DWORD kLookMs = 10;
    while (!finished_) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, kLookMs, QS_SENDMESSAGE);
      MSG message;
      PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    thread_.join();
  }
  bool finished() const { return finished_; }

 private:
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

// The colour on screen at a client point of `window`.
inline COLORREF screenPixel(HWND window, int x, int y) {
  const POINT p = toScreen(window, x, y);
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return colour;
}

// Waits until the pixel shows `expected`; returns the last colour seen.
inline COLORREF waitForPixel(HWND window, int x, int y, COLORREF expected, int timeoutMs = 2000) {
  COLORREF seen = CLR_INVALID;
  pumpUntil(
      [&] {
        seen = screenPixel(window, x, y);
        return seen == expected;
      },
      timeoutMs);
  return seen;
}

inline RECT currentClip() {
  RECT clip{};
  GetClipCursor(&clip);
  return clip;
}

// The identity the system gives the primary monitor's screen (its device
// interface name), which a monitor choice stores beside its number.
inline std::string primaryScreenId() {
  MONITORINFOEXW info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) return {};
  DISPLAY_DEVICEW device{};
  device.cb = sizeof(device);
  if (!EnumDisplayDevicesW(info.szDevice, 0, &device, EDD_GET_DEVICE_INTERFACE_NAME)) return {};
  return ui::narrow(device.DeviceID);
}

// The clip when nothing confines the pointer: the whole virtual screen.
inline RECT freeClip() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

inline bool sameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline bool clipIs(const RECT& expected) { return sameRect(currentClip(), expected); }

// A window's class name.
inline std::string className(HWND window) {
  wchar_t name[64]{};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return ui::narrow(name);
}

inline std::string describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Modifying nothing about an icon succeeds exactly when the icon exists.
inline bool trayIconExists(HWND window) {
  NOTIFYICONDATAW data{};
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = window;
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// Which window events reach a hook of another thread or process. Windows
// raises them all. Wine 8 raises no location, foreground or show event for
// another process, nor a location event for a move of the hooking process's
// own window; Wine 10 raises them all (measured on both). A test of a path
// that runs at one of these events skips where it cannot come, naming it,
// rather than passing on the timer that stands in for it.
inline int wineMajorVersion() {
  using Version = const char*(__cdecl*)();
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const auto version =
      ntdll ? reinterpret_cast<Version>(reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version"))) : nullptr;
  return version ? std::atoi(version()) : 0;
}
inline constexpr int kFirstWineWithWindowEvents = 10;
inline bool systemRaisesWindowEvents() {
  const int wine = wineMajorVersion();
  return wine == 0 || wine >= kFirstWineWithWindowEvents;
}

}  // namespace testsupport

#define SKIP_WITHOUT_WINDOW_EVENT(event)                                            \
  if (!testsupport::systemRaisesWindowEvents())                                     \
  GTEST_SKIP() << "Wine " << testsupport::wineMajorVersion() << " raises no " event \
               << " for this case; the timer alone stands in for it here, and a run under Wine 10 tests it"
