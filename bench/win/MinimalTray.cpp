// The baseline of the start-up benchmark: the least a tray program does, a
// hidden window, one icon and a message loop. Started with "/controls" it
// also loads the common controls, as every program with an up-down or a
// tool tip must.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <shellapi.h>

#include <cstring>

#include "app/TrayMessage.h"

namespace {

LRESULT CALLBACK minimalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  // Loaded on request only, so that the plain baseline stays plain.
  if (std::strstr(commandLine, "/controls")) {
    using Init = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    const HMODULE comctl32 = LoadLibraryA("comctl32.dll");
    const auto init = reinterpret_cast<Init>(reinterpret_cast<void*>(GetProcAddress(comctl32, "InitCommonControlsEx")));
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    if (init) init(&controls);
  }
  WNDCLASSA wc{};
  wc.lpfnWndProc = minimalProc;
  wc.hInstance = instance;
  wc.lpszClassName = "TMinimalTray";
  RegisterClassA(&wc);
  HWND window =
      CreateWindowExA(0, "TMinimalTray", "Minimal", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
  NOTIFYICONDATAA icon{};
  icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
  icon.hWnd = window;
  icon.uFlags = NIF_MESSAGE | NIF_ICON;
  icon.uCallbackMessage = kTrayCallbackMessage;
  icon.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  Shell_NotifyIconA(NIM_ADD, &icon);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  Shell_NotifyIconA(NIM_DELETE, &icon);
  DestroyWindow(window);
  return 0;
}
