/*
 * Lists the display's monitors, and checks whether they still lie where a caller last knew them.
 * Both jobs enumerate the monitors with a callback that reaches its result through the LPARAM.
 */
#include "ui/Screen.h"

#include <iterator>

#include "ui/WideText.h"

namespace ui {

namespace {

// The first monitor on an output is the screen the output shows.
std::string identityOf(const wchar_t* outputName) {
  DISPLAY_DEVICEW device{};
  device.cb = sizeof(device);
  if (!EnumDisplayDevicesW(outputName, 0, &device, EDD_GET_DEVICE_INTERFACE_NAME)) return {};
  device.DeviceID[std::size(device.DeviceID) - 1] = L'\0';
  return narrow(device.DeviceID);
}

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFOEXW info{};
  info.cbSize = sizeof(info);
  // A monitor that gives no information is left out, and the enumeration goes on.
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  reinterpret_cast<std::vector<Monitor>*>(data)->push_back({info.rcMonitor, info.rcWork,
                                                            (info.dwFlags & MONITORINFOF_PRIMARY) != 0,
                                                            narrow(info.szDevice), identityOf(info.szDevice)});
  return TRUE;
}
struct PlaceCheck {
  const std::vector<RECT>* known;
  std::size_t seen = 0;
  bool same = true;
};

BOOL CALLBACK checkPlace(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto* check = reinterpret_cast<PlaceCheck*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  const std::size_t index = check->seen++;
  // The size test comes first and keeps the index inside the list. Places are compared in
  // enumeration order, so the same rectangles in another order count as a change.
  if (index >= check->known->size() || !GetMonitorInfoW(monitor, &info) ||
      !EqualRect(&info.rcMonitor, &(*check->known)[index])) {
    check->same = false;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

bool monitorsAt(const std::vector<RECT>& known) {
  PlaceCheck check{&known};
  EnumDisplayMonitors(nullptr, nullptr, checkPlace, reinterpret_cast<LPARAM>(&check));
  // The count catches a monitor that has gone: with three known and two left, both may match, but
  // 2 is not 3.
  return check.same && check.seen == known.size();
}

std::vector<Monitor> monitors() {
  std::vector<Monitor> list;
  EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&list));
  return list;
}

int primaryScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int primaryScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

}  // namespace ui
