// The baseline of the start-up benchmark: the least a tray program does, a
// hidden window, one icon and a message loop. Started with "/controls" it
// also loads the common controls, as every program with an up-down or a
// tool tip must.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <shellapi.h>

#include <cwchar>

#include "app/TrayMessage.h"

namespace {

LRESULT CALLBACK minimalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// The plain entry point (this baseline is linked without the wide one); the
// switch is read from the wide command line.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, char*, int) {
  // Loaded on request only, so that the plain baseline stays plain.
  if (std::wcsstr(GetCommandLineW(), L"/controls")) {
    using Init = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    const HMODULE comctl32 = LoadLibraryW(L"comctl32.dll");
    const auto init = reinterpret_cast<Init>(reinterpret_cast<void*>(GetProcAddress(comctl32, "InitCommonControlsEx")));
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    if (init) init(&controls);
  }
  WNDCLASSW wc{};
  wc.lpfnWndProc = minimalProc;
  wc.hInstance = instance;
  wc.lpszClassName = L"TMinimalTray";
  RegisterClassW(&wc);
  HWND window =
      CreateWindowExW(0, L"TMinimalTray", L"Minimal", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
  NOTIFYICONDATAW icon{};
  icon.cbSize = NOTIFYICONDATAW_V1_SIZE;
  icon.hWnd = window;
  icon.uFlags = NIF_MESSAGE | NIF_ICON;
  icon.uCallbackMessage = kTrayCallbackMessage;
  icon.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  Shell_NotifyIconW(NIM_ADD, &icon);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  Shell_NotifyIconW(NIM_DELETE, &icon);
  DestroyWindow(window);
  return 0;
}
