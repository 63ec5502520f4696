// The second baseline of the command-line benchmark, built and linked as
// Zentaro is: a windowed program that loads the system libraries Zentaro
// loads and makes the one message-only window a hand-over makes, so that
// what is left of the difference is Zentaro's own.

#include <windows.h>

#include <cwchar>

#include "bench/win/TouchLibraries.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
  if (std::wcscmp(commandLine, L"/never") == 0) touchLibraries();
  const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (window) DestroyWindow(window);
  return 0;
}
