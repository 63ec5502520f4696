#pragma once
// Driving a running Zentaro from outside as a user would: the tray icon's
// callback, the tray menu by keyboard, clicks on its windows, and what the
// pointer clip and the settings files say afterwards.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <iterator>
#include <string>

#include "app/TrayMessage.h"
#include "tests/TestFiles.h"
#include "tests/e2e/ZentaroProcess.h"
#include "ui/WideText.h"

namespace e2e {

inline void sendKey(WORD key) {
  INPUT inputs[2]{};
  inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = inputs[1].ki.wVk = key;
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

// Mouse input that carries its own position, in one event: a SetCursorPos
// followed by a bare button event is not enough under Wine, where the
// program owning the X window under the pointer may still turn a late X
// motion event from an earlier move into input, and the button would land
// where the pointer was before (seen as a second click on "Select
// application" after the picker had closed, and as drags that began at the
// pointer's previous place).
inline void mouseAt(DWORD flags, POINT at) {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(at.x - left, 65535, GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1);
  input.mi.dy = MulDiv(at.y - top, 65535, GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1);
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  SendInput(1, &input, sizeof(input));
}

inline void clickScreen(POINT at) {
  mouseAt(MOUSEEVENTF_LEFTDOWN, at);
  mouseAt(MOUSEEVENTF_LEFTUP, at);
}

// A click at a point of `window`'s client area.
inline void clickClient(HWND window, int x, int y) {
  POINT at{x, y};
  ClientToScreen(window, &at);
  clickScreen(at);
}

inline HWND visibleMenu() {
  HWND menu = FindWindowW(L"#32768", nullptr);
  return menu && IsWindowVisible(menu) ? menu : nullptr;
}

// Opens the tray menu as the shell does on a right-button release and picks
// an item with the keyboard: `downs` presses of Down from the top, or Up
// once for the last item ("Exit") when `downs` is 0.
// What a tray menu that failed to open or to close was up against: the
// window in front, whether the tray's thread runs the menu's loop, and
// whether it still answers at all.
inline void reportMenuTrouble(HWND tray, const char* what) {
  GUITHREADINFO gui{};
  gui.cbSize = sizeof(gui);
  GetGUIThreadInfo(GetWindowThreadProcessId(tray, nullptr), &gui);
  DWORD_PTR answer = 0;
  const bool answers = SendMessageTimeoutW(tray, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &answer) != 0;
  std::fprintf(stderr, "tray menu %s: in front %s, menu loop %s, tray thread %s\n", what,
               testsupport::className(GetForegroundWindow()).c_str(),
               gui.flags & GUI_INMENUMODE ? "running" : "not running", answers ? "answers" : "does not answer");
}

inline bool chooseTrayMenuItem(HWND tray, int downs) {
  SetCursorPos(600, 400);
  PostMessageW(tray, kTrayCallbackMessage, 0, WM_RBUTTONUP);
  if (!waitUntil([] { return visibleMenu() != nullptr; }, 5000)) {
    reportMenuTrouble(tray, "not shown");
    return false;
  }
  if (downs == 0) sendKey(VK_UP);
  for (int i = 0; i < downs; ++i) sendKey(VK_DOWN);
  sendKey(VK_RETURN);
  if (waitUntil([] { return visibleMenu() == nullptr; }, 5000)) return true;
  reportMenuTrouble(tray, "still open after its keys");
  return false;
}

enum class TrayItem {
  lockCursor = 1,
  loadAtStartup = 3,
  lockAtStartup = 4,
  setCursorLockArea = 5,
  programs = 6,
  listOnly = 7,
  exit = 0
};

inline bool choose(HWND tray, TrayItem item) { return chooseTrayMenuItem(tray, static_cast<int>(item)); }

using testsupport::className;
using testsupport::clipIs;
using testsupport::currentClip;
using testsupport::describe;
using testsupport::freeClip;

using testfiles::readFile;
using testfiles::writeFile;

// A control's own text (not only the caption the system keeps), as UTF-8.
inline std::string windowText(HWND window) {
  wchar_t text[512]{};
  SendMessageW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
  return ui::narrow(text);
}

// The settings window's controls, by their place in its body (which starts
// one pixel right of the frame line and below the 26-pixel caption).
struct SettingsWindowPlaces {
  static constexpr POINT body{1, 26};
  // Designed places, scaled as the window is.
  static POINT at(int x, int y) { return {testsupport::px(body.x + x), testsupport::px(body.y + y)}; }
  static POINT userDefined() { return at(56 + 10, 51 + 8); }
  static POINT monitor1() { return at(56 + 10, 176 + 8); }
  static POINT monitor2() { return at(168 + 10, 176 + 8); }
  static POINT setArea() { return at(56 + 37, 95 + 12); }
  static POINT ok() { return at(467 + 37, 331 + 12); }
  static POINT insideWindowOnly() { return at(216 + 10, 374 + 8); }
};

inline void clickAt(HWND window, POINT place) { clickClient(window, place.x, place.y); }

struct EditSearch {
  int wanted;
  int seen = 0;
  HWND found = nullptr;
};

inline BOOL CALLBACK matchEdit(HWND child, LPARAM data) {
  auto* search = reinterpret_cast<EditSearch*>(data);
  if (lstrcmpiW(ui::wide(className(child)).c_str(), L"Edit") != 0 || search->seen++ != search->wanted) return TRUE;
  search->found = child;
  return FALSE;
}

// The n-th edit among the settings window's children, in creation order.
inline HWND editOf(HWND settings, int index) {
  EditSearch search{index};
  EnumChildWindows(settings, matchEdit, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

struct DescendantSearch {
  const char* className;
  const char* text;
  HWND found = nullptr;
};

inline BOOL CALLBACK matchDescendant(HWND child, LPARAM data) {
  auto* search = reinterpret_cast<DescendantSearch*>(data);
  if (lstrcmpiW(ui::wide(className(child)).c_str(), ui::wide(search->className).c_str()) != 0 ||
      windowText(child) != search->text)
    return TRUE;
  search->found = child;
  return FALSE;
}

// A control anywhere inside `window`, by class and text.
inline HWND findDescendant(HWND window, const char* className, const char* text) {
  DescendantSearch search{className, text};
  EnumChildWindows(window, matchDescendant, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Settings that skip the first-run notice, for tests about other things.
inline void skipNotice(const TempFolder& folder) {
  writeFile(folder.file("Zentaroag.cfg"), "[Options]\r\noptIkonAgain=1\r\n\r\n");
}

// The tray form of a started Zentaro, once its icon is in the tray.
inline HWND startTray(const ZentaroProcess& zentaro) {
  HWND tray = zentaro.waitForWindow("TStartForm");
  EXPECT_TRUE(tray && waitUntil([&] { return trayIconExists(tray); })) << "no tray icon";
  return tray;
}

// Start-up is over once the first-run notice, the last window it makes,
// exists and the program waits for input (the notice's loop counts).
inline bool waitForStartUp(const ZentaroProcess& zentaro) {
  return waitUntil([&] { return zentaro.waitForWindow("Tfmessage", 0) != nullptr; }) && zentaro.waitForInputIdle(10000);
}

// Opens the settings window with a left press on the tray icon.
inline HWND openSettings(const ZentaroProcess& zentaro, HWND tray) {
  PostMessageW(tray, kTrayCallbackMessage, 0, WM_LBUTTONDOWN);
  HWND settings = zentaro.waitForWindow("Tfmain");
  EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(settings) != FALSE; })) << "the settings window did not show";
  return settings;
}

inline void confirm(HWND settings) {
  clickAt(settings, SettingsWindowPlaces::ok());
  ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(settings); })) << "OK did not close the settings window";
}

inline void exitFromMenu(ZentaroProcess& zentaro, HWND tray) {
  ASSERT_TRUE(choose(tray, TrayItem::exit));
  ASSERT_TRUE(zentaro.waitForExit(10000));
}

// The opening of most end-to-end tests: Zentaro copied into a fresh folder
// with the first-run notice off, started, its tray icon up.
struct StartedZentaro {
  StartedZentaro() : process(withoutNotice(folder)), tray(startTray(process)) {}

  TempFolder folder;
  ZentaroProcess process;
  HWND tray;

 private:
  static const std::string& withoutNotice(const TempFolder& folder) {
    skipNotice(folder);
    return folder.path();
  }
};

}  // namespace e2e
