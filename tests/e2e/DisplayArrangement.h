#pragma once
// The test display rearranged from inside a running test, as a user moving,
// unplugging or plugging back a screen would, and where each shape of
// scripts/display.sh puts the monitors.
//
// Why this works under Wine: CreateProcessW given a Unix program (here
// /bin/bash through its drive-letter name) runs it as a Unix process with the
// test's DISPLAY, so the test starts display.sh itself. Wine's desktop
// process takes the X server's change in while it runs, and it runs as long
// as any Wine program does (this test), so the running process sees the new
// monitors without a server restart: measured 0.1 to 0.6 s after the start
// under Wine 8 (up to 1.6 s for a process's first change), 0.1 to 0.4 s
// under Wine 10. A change made while no Wine program runs is only seen after
// Wine's server restarts.
//
// What the wait cannot rest on: Wine sends no WM_DISPLAYCHANGE for a change
// made in X (none reached a hidden or a shown window, on either version), and
// Wine hands back no process for a Unix program (a null handle), so nothing
// tells when the script has ended. So the wait is for the places the shape
// gives, polled.
//
// Under Wine 10's root, the root holds xrandr for the script (see
// scripts/wine10-root.sh).

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/WideText.h"

namespace e2e {

// Where each shape that a test may ask for while it runs puts the monitors,
// in the order EnumDisplayMonitors lists them under Wine. Monitor 1
// (1920x1080) is primary at 0,0; monitor 2 is 1280x1024, monitor 3 1024x768.
// From "three" on, the third output stays connected until the X server
// restarts, so a two-monitor shape cannot follow within a test.
//
// Each monitor keeps its device name (\\.\DISPLAYn) and identity
// (\\?\DISPLAY#Default_Monitor#000k&0000#{e6f07b5f-...}, k = n - 1) through
// every shape here, on both Wine versions. No shape moves the primary: Wine 8
// then renumbers every monitor at once, primary first, and Wine 10 now and
// then gives monitors 1 and 2 each other's names after the primary moves
// back (3 runs of 8), which no test could rely on.
inline std::optional<std::vector<RECT>> shapeRects(std::string_view shape) {
  constexpr RECT kOne{0, 0, 1920, 1080};
  // The system's numbering and the order on the desk disagree: monitor 3
  // (\\.\DISPLAY3) sits between 1 and 2 (\\.\DISPLAY2).
  if (shape == "three") return {{kOne, {2944, 0, 4224, 1024}, {1920, 0, 2944, 768}}};
  // Monitors 2 and 3 exchange places.
  if (shape == "three-swapped") return {{kOne, {1920, 0, 3200, 1024}, {3200, 0, 4224, 768}}};
  // Monitor 3 unplugged; monitor 2 moves up to monitor 1's edge. Monitor 3
  // stays listed as a display device off the desktop.
  if (shape == "three-unplugged") return {{kOne, {1920, 0, 3200, 1024}}};
  // Monitor 2 unplugged, monitor 3 stays where it was: now second in the
  // list, still \\.\DISPLAY3.
  if (shape == "three-second-unplugged") return {{kOne, {1920, 0, 2944, 768}}};
  return std::nullopt;
}

// A monitor as this process sees it now: its device name and place.
struct SeenMonitor {
  std::wstring device;
  RECT rect;
};

// A named callback, not a lambda: a 32-bit build needs the system's calling
// convention, which a lambda's conversion does not give.
inline BOOL CALLBACK addSeenMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFOEXW info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info))
    reinterpret_cast<std::vector<SeenMonitor>*>(data)->push_back({info.szDevice, info.rcMonitor});
  return TRUE;
}

inline std::vector<SeenMonitor> seenMonitors() {
  std::vector<SeenMonitor> seen;
  EnumDisplayMonitors(nullptr, nullptr, addSeenMonitor, reinterpret_cast<LPARAM>(&seen));
  return seen;
}

namespace display_arrangement_detail {

inline bool placesAre(const std::vector<RECT>& expected) {
  const std::vector<SeenMonitor> seen = seenMonitors();
  return std::ranges::equal(
      seen, expected, [](const SeenMonitor& monitor, const RECT& rect) { return EqualRect(&monitor.rect, &rect); });
}

// Wine's own translation between its drive names and Unix paths; absent
// outside Wine, where there is no Unix script to run.
inline std::optional<std::string> unixPath(const std::wstring& windowsPath) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  const auto unixName = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixName) return std::nullopt;
  char* name = unixName(windowsPath.c_str());
  if (!name) return std::nullopt;
  std::string path(name);
  HeapFree(GetProcessHeap(), 0, name);
  return path;
}

inline std::optional<std::wstring> windowsPath(const char* unixPath) {
  using DosName = wchar_t*(CDECL*)(const char*);
  const auto dosName = reinterpret_cast<DosName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
  if (!dosName) return std::nullopt;
  wchar_t* name = dosName(unixPath);
  if (!name) return std::nullopt;
  std::wstring path(name);
  HeapFree(GetProcessHeap(), 0, name);
  return path;
}

// scripts\display.sh in the first folder above this test program that has
// one: the build folder lies inside the source tree.
inline std::optional<std::wstring> displayScript() {
  wchar_t exe[MAX_PATH]{};
  const DWORD length = GetModuleFileNameW(nullptr, exe, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::nullopt;
  std::wstring folder(exe, length);
  for (auto slash = folder.rfind(L'\\'); slash != std::wstring::npos; slash = folder.rfind(L'\\')) {
    folder.resize(slash);
    const std::wstring script = folder + L"\\scripts\\display.sh";
    if (GetFileAttributesW(script.c_str()) != INVALID_FILE_ATTRIBUTES) return script;
  }
  return std::nullopt;
}

inline constexpr DWORD kPollMs = 20;

}  // namespace display_arrangement_detail

// Runs `display.sh arrange <shape>` and waits until this process sees the
// shape's places. True at once if it already does (no script runs: one
// still running could undo the next). False if the shape is unknown, the
// script cannot be started, or the places did not come within `timeoutMs`
// (display.sh's own complaint, if any, is in the test's output).
inline bool arrangeDisplay(const char* shape, DWORD timeoutMs = 10000) {
  namespace detail = display_arrangement_detail;
  const std::optional<std::vector<RECT>> expected = shapeRects(shape);
  if (!expected) return false;
  if (detail::placesAre(*expected)) return true;
  const std::optional<std::wstring> script = detail::displayScript();
  const std::optional<std::string> scriptPath = script ? detail::unixPath(*script) : std::nullopt;
  const std::optional<std::wstring> bash = detail::windowsPath("/bin/bash");
  // The quotes keep a path with spaces one argument; one with a quote of
  // its own cannot be passed this way.
  if (!scriptPath || !bash || scriptPath->find('"') != std::string::npos) return false;
  std::wstring commandLine = L"\"" + *bash + L"\" \"" + ui::wide(*scriptPath) + L"\" arrange " + ui::wide(shape);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
    return false;
  // For a Unix program Wine leaves the process handle null and the rest of
  // the record unset (not handles): only a real process gives any to close.
  if (started.hProcess) {
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
  }
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (!detail::placesAre(*expected)) {
    if (GetTickCount64() > deadline) return false;
    Sleep(detail::kPollMs);
  }
  return true;
}

}  // namespace e2e
