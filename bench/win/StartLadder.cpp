// The rungs between the minimal tray program and Zentaro in the start-up
// benchmark. Built and linked as Zentaro is, with the same system libraries,
// three times (StartLadderLibraries.exe without resources,
// StartLadderManifest.exe with Zentaro's manifest, StartLadder.exe with its
// manifest and its pictures), it makes the calls Zentaro makes before and
// just after its tray icon, up to the rung its command line names, and
// nothing of Zentaro's own:
//   /rung 1  a tray program, nothing more
//   /rung 2  + the DPI awareness and the common controls, and the hidden
//            application window, as Zentaro declares and makes them
//   /rung 3  + the single-copy guard, the Run value and the settings file
//            read, and the tray icon loaded from the resources at the
//            notification area's size
//   /rung 4  + after the icon, as many hidden top-level windows and child
//            windows as Zentaro has ("/windows 16 /children 106")
//   /rung 5  + one copy of each picture and the two fonts the forms draw with
// The difference of each rung to the one below is the cost of what it adds,
// paid by any program that does it; what is left to Zentaro is its own.

#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <psapi.h>
#include <shellapi.h>

#include <cwchar>
#include <cwctype>
#include <vector>

#include "bench/win/TouchLibraries.h"

#include "app/TrayMessage.h"
#include "assets/Resources.h"

namespace {

constexpr wchar_t kTrayClass[] = L"TLadderTray";
constexpr wchar_t kFormClass[] = L"TLadderForm";
constexpr wchar_t kChildClass[] = L"TLadderChild";

// The pictures the forms draw, each loaded once as the forms load them.
constexpr const wchar_t* kPictures[] = {L"CHECKED", L"UNCHECKED", L"GRAYED", L"XCLOSE", L"FALLBACK", L"INFOGLYPH"};

// The libraries every baseline touches, and the process-status library the
// memory figures use.
void touchAllLibraries() {
  touchLibraries();
  PROCESS_MEMORY_COUNTERS memory{};
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory));
}

// The number after `name` on the command line, or `otherwise`.
int argument(const wchar_t* commandLine, const wchar_t* name, int otherwise) {
  const wchar_t* at = std::wcsstr(commandLine, name);
  if (!at) return otherwise;
  at += std::wcslen(name);
  while (*at == L' ') ++at;
  return std::iswdigit(*at) ? static_cast<int>(std::wcstol(at, nullptr, 10)) : otherwise;
}

LRESULT CALLBACK trayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void registerClass(const wchar_t* name, WNDPROC procedure, HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

// Zentaro's way, where the system offers it: per-monitor aware, version 2.
void declareDpiAwareness() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  const auto setContext = reinterpret_cast<SetContext>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
  if (setContext && !setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))) &&
      GetLastError() != ERROR_ACCESS_DENIED)
    setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3)));
}

// The guard against a second copy (held until the end), the Run value and
// the settings file beside the program.
void readWhatZentaroReads() {
  CreateMutexW(nullptr, FALSE, L"ZentaroLadderGuard");
  const HANDLE mapping =
      CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, L"ZentaroLadderRecord");
  if (mapping) MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 64);
  HKEY run = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, KEY_READ, &run) ==
      ERROR_SUCCESS) {
    wchar_t value[MAX_PATH]{};
    DWORD size = sizeof(value);
    RegQueryValueExW(run, L"Zentaro", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(run);
  }
  const HANDLE file = CreateFileW(L"Zentaro.cfg", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    char text[4096];
    DWORD read = 0;
    ReadFile(file, text, sizeof(text), &read, nullptr);
    CloseHandle(file);
  }
}

// `windows` hidden top-level windows, owned as Zentaro's forms are, with
// `children` visible child windows shared out among them.
void createWindows(HINSTANCE instance, HWND owner, int windows, int children, std::vector<HWND>& made) {
  registerClass(kFormClass, DefWindowProcW, instance);
  registerClass(kChildClass, DefWindowProcW, instance);
  for (int w = 0; w < windows; ++w) {
    const HWND form = CreateWindowExW(0, kFormClass, L"Form", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 400, 300, owner,
                                      nullptr, instance, nullptr);
    made.push_back(form);
    const int share = children / windows + (w < children % windows ? 1 : 0);
    for (int c = 0; c < share; ++c)
      CreateWindowExW(0, kChildClass, L"Child", WS_CHILD | WS_VISIBLE, 8, 8 + c * 4, 80, 20, form, nullptr, instance,
                      nullptr);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  if (std::wcscmp(commandLine, L"/never") == 0) touchAllLibraries();
  const int rung = argument(commandLine, L"/rung", 1);

  HWND applicationWindow = nullptr;
  if (rung >= 2) {
    declareDpiAwareness();
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_HOTKEY_CLASS |
                                                        ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    registerClass(L"TLadderApplication", DefWindowProcW, instance);
    applicationWindow = CreateWindowExW(WS_EX_TOOLWINDOW, L"TLadderApplication", L"Ladder", WS_POPUP, 0, 0, 0, 0,
                                        nullptr, nullptr, instance, nullptr);
  }

  if (rung >= 3) readWhatZentaroReads();
  registerClass(kTrayClass, trayProc, instance);
  const HWND tray =
      CreateWindowExW(0, kTrayClass, L"Ladder", WS_POPUP, 0, 0, 120, 80, applicationWindow, nullptr, instance, nullptr);
  NOTIFYICONDATAW icon{};
  icon.cbSize = NOTIFYICONDATAW_V1_SIZE;
  icon.hWnd = tray;
  icon.uFlags = NIF_MESSAGE | NIF_ICON;
  icon.uCallbackMessage = kTrayCallbackMessage;
  const int iconSize = GetSystemMetrics(SM_CXSMICON);
  icon.hIcon =
      rung >= 3
          ? static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ZENTARO), IMAGE_ICON, iconSize, iconSize, 0))
          : LoadIcon(nullptr, IDI_APPLICATION);
  Shell_NotifyIconW(NIM_ADD, &icon);

  std::vector<HWND> windows;
  if (rung >= 4)
    createWindows(instance, applicationWindow, argument(commandLine, L"/windows", 7),
                  argument(commandLine, L"/children", 0), windows);
  std::vector<HBITMAP> pictures;
  std::vector<HFONT> fonts;
  if (rung >= 5) {
    for (const wchar_t* name : kPictures)
      pictures.push_back(static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    for (int weight : {FW_NORMAL, FW_BOLD})
      fonts.push_back(CreateFontW(-11, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif"));
    // A font is realised when it is first drawn with, as every form does.
    const HDC dc = GetDC(tray);
    for (HFONT font : fonts) {
      const HGDIOBJ old = SelectObject(dc, font);
      SIZE size{};
      GetTextExtentPoint32W(dc, L"Lock", 4, &size);
      SelectObject(dc, old);
    }
    ReleaseDC(tray, dc);
  }

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  Shell_NotifyIconW(NIM_DELETE, &icon);
  for (HFONT font : fonts) DeleteObject(font);
  for (HBITMAP picture : pictures) DeleteObject(picture);
  if (icon.hIcon && rung >= 3) DestroyIcon(icon.hIcon);
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) DestroyWindow(*it);
  DestroyWindow(tray);
  if (applicationWindow) DestroyWindow(applicationWindow);
  return 0;
}
