// When does a hot key pressed just after a window is hidden act? The
// shortcuts dialog's OK lets a shortcut go, takes the new one and hides the
// dialog; a user may press the new shortcut half a second later. This
// program makes the same calls with nothing of Zentaro's: each round shows
// a captioned window and activates it, takes Ctrl+Alt+F12, lets it go,
// takes Ctrl+Alt+F6, and hides the window (or, in the baseline rounds,
// keeps it shown); another thread presses Ctrl+Alt+F6 with SendInput 400 ms
// after the hot key was taken, as a keyboard would. It prints how long the
// hide took and when WM_HOTKEY arrived.
//
// Under Wine 8 a hide of a window that Wine handed to a window manager
// waits up to 2 s inside ShowWindow for the manager to confirm it, and the
// thread handles no message meanwhile. On a display without a manager the
// wait always runs out: a prefix without `Managed=N` under
// HKCU\Software\Wine\X11 Driver shows it, one with it does not.

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr int kRounds = 4;
constexpr int kPressAfterMs = 400;
constexpr int kWaitForReportMs = 5000;
constexpr UINT kOldKey = VK_F12;
constexpr UINT kNewKey = VK_F6;

using Clock = std::chrono::steady_clock;

long msSince(Clock::time_point start) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

void sendKey(WORD key, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &input, sizeof(input));
}

void pressNewShortcut() {
  sendKey(VK_CONTROL, true);
  sendKey(VK_MENU, true);
  sendKey(static_cast<WORD>(kNewKey), true);
  sendKey(static_cast<WORD>(kNewKey), false);
  sendKey(VK_MENU, false);
  sendKey(VK_CONTROL, false);
}

void pumpFor(int ms) {
  const Clock::time_point start = Clock::now();
  MSG message;
  while (msSince(start) < ms) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// The time of the first WM_HOTKEY from `start`, or -1.
long waitForHotKey(Clock::time_point start) {
  MSG message;
  while (msSince(start) < kWaitForReportMs) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_HOTKEY) return msSince(start);
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return -1;
}

void runRound(HWND window, bool hide) {
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  pumpFor(500);

  RegisterHotKey(window, 1, MOD_CONTROL | MOD_ALT, kOldKey);
  UnregisterHotKey(window, 1);
  if (!RegisterHotKey(window, 1, MOD_CONTROL | MOD_ALT, kNewKey)) {
    std::printf("Ctrl+Alt+F6 is taken by another program\n");
    return;
  }
  const Clock::time_point taken = Clock::now();
  long pressedAt = 0;
  std::thread keyboard([&] {
    std::this_thread::sleep_until(taken + std::chrono::milliseconds(kPressAfterMs));
    pressedAt = msSince(taken);
    pressNewShortcut();
  });
  long hideMs = 0;
  if (hide) {
    const Clock::time_point hiding = Clock::now();
    ShowWindow(window, SW_HIDE);
    hideMs = msSince(hiding);
  }
  const long reportedAt = waitForHotKey(taken);
  keyboard.join();
  UnregisterHotKey(window, 1);
  if (!hide) ShowWindow(window, SW_HIDE);
  pumpFor(200);

  if (hide)
    std::printf("hidden: ShowWindow(SW_HIDE) took %4ld ms;", hideMs);
  else
    std::printf("shown:  no hide                   ;");
  if (reportedAt < 0)
    std::printf(" pressed at %ld ms, no WM_HOTKEY within %d ms\n", pressedAt, kWaitForReportMs);
  else
    std::printf(" pressed at %ld ms, WM_HOTKEY at %4ld ms: %4ld ms after the press\n", pressedAt, reportedAt,
                reportedAt - pressedAt);
}

// Wine's own setting, if this runs under Wine: whether it leaves its
// windows to a window manager.
void printManagedSetting() {
  wchar_t value[8]{};
  DWORD size = sizeof(value);
  const LSTATUS status =
      RegGetValueW(HKEY_CURRENT_USER, L"Software\\Wine\\X11 Driver", L"Managed", RRF_RT_REG_SZ, nullptr, value, &size);
  std::printf("HKCU\\Software\\Wine\\X11 Driver, Managed: %ls\n", status == ERROR_SUCCESS ? value : L"(not set)");
}

}  // namespace

int main() {
  printManagedSetting();
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"HotKeyAfterHide";
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Hot key after hide", WS_OVERLAPPEDWINDOW, 200, 200, 400,
                                300, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (!window) return 1;
  for (int i = 0; i < kRounds; ++i) runRound(window, false);
  for (int i = 0; i < kRounds; ++i) runRound(window, true);
  DestroyWindow(window);
  return 0;
}
