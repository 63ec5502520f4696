// The baseline of the start-up benchmark: the least a tray program does, a
// hidden window, one icon and a message loop.

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace {

LRESULT CALLBACK minimalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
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
  icon.uCallbackMessage = WM_USER + 1;
  icon.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  Shell_NotifyIconA(NIM_ADD, &icon);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  Shell_NotifyIconA(NIM_DELETE, &icon);
  DestroyWindow(window);
  return 0;
}
