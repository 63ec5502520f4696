#pragma once
// For the benchmarks' baseline programs: one call into each system library
// Zentaro imports, so the loader maps them as it does for Zentaro. Called
// only where nothing happens; being referenced is what counts.

#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <shellapi.h>

inline void touchLibraries() {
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
