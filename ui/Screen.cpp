#include "ui/Screen.h"

namespace ui {

namespace {
BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFOEXA info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoA(monitor, &info)) return TRUE;
  reinterpret_cast<std::vector<Monitor>*>(data)->push_back(
      {info.rcMonitor, info.rcWork, (info.dwFlags & MONITORINFOF_PRIMARY) != 0, info.szDevice});
  return TRUE;
}
}  // namespace

std::vector<Monitor> monitors() {
  std::vector<Monitor> list;
  EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&list));
  return list;
}

int primaryScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int primaryScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

}  // namespace ui
