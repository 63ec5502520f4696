// The second baseline of the command-line benchmark, built and linked as
// Zentaro is: a windowed program that loads the system libraries Zentaro
// loads and makes the one message-only window a hand-over makes, so that
// what is left of the difference is Zentaro's own.

#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <shellapi.h>

#include <cwchar>

namespace {

// Referenced, so the loader maps each library as it does for Zentaro; called
// only where nothing happens.
void touchLibraries() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), 0};
  InitCommonControlsEx(&controls);
  SHFILEINFOW info{};
  SHGetFileInfoW(L"", 0, &info, sizeof(info), 0);
  GetStockObject(NULL_BRUSH);
  DWORD handle = 0;
  GetFileVersionInfoSizeW(L"", &handle);
  AlphaBlend(nullptr, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, BLENDFUNCTION{});
  HKEY key = nullptr;
  RegOpenKeyExW(HKEY_CURRENT_USER, L"", 0, KEY_READ, &key);
  if (key) RegCloseKey(key);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
  if (std::wcscmp(commandLine, L"/never") == 0) touchLibraries();
  const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (window) DestroyWindow(window);
  return 0;
}
