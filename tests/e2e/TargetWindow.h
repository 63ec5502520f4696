#pragma once
// A window of the test process for the real program to list, pick and lock
// to, and the picker's tile that shows it.

#include <windows.h>
// After windows.h, which it needs.
#include <oleacc.h>

#include <atomic>
#include <string>
#include <thread>

#include "tests/e2e/TrayDriver.h"
#include "ui/WideText.h"

namespace e2e {

// A window on a thread of its own that keeps answering, so the picker can
// read its title and copy its pixels while the test waits. `procedure`
// paints it; the default leaves it grey. The title is UTF-16 as the system
// holds it, so a test can give one that UTF-8 cannot carry (a lone
// surrogate).
class TargetWindow {
 public:
  TargetWindow(RECT at, const char* title, WNDPROC procedure = DefWindowProcW)
      : TargetWindow(at, ui::wide(title), procedure) {}
  TargetWindow(RECT at, std::wstring title, WNDPROC procedure = DefWindowProcW) {
    thread_ = std::thread([this, at, title = std::move(title), procedure] {
      // One class per window, so two targets never share a procedure.
      static std::atomic<int> classes{0};
      const std::wstring className =
          L"ZentaroE2E " + std::to_wstring(GetCurrentProcessId()) + L" " + std::to_wstring(++classes);
      WNDCLASSW wc{};
      wc.lpfnWndProc = procedure;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
      wc.lpszClassName = className.c_str();
      RegisterClassW(&wc);
      window_ = CreateWindowExW(0, wc.lpszClassName, title.c_str(), WS_POPUP | WS_VISIBLE, at.left, at.top,
                                at.right - at.left, at.bottom - at.top, nullptr, nullptr, wc.hInstance, nullptr);
      threadId_ = GetCurrentThreadId();
      ready_ = true;
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    });
    waitUntil([&] { return ready_.load(); });
  }
  ~TargetWindow() {
    close();
    thread_.join();
  }
  TargetWindow(const TargetWindow&) = delete;
  TargetWindow& operator=(const TargetWindow&) = delete;

  void close() {
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    waitUntil([&] { return !IsWindow(window_); });
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  }
  HWND handle() const { return window_; }

 private:
  DWORD threadId_ = 0;
  std::atomic<bool> ready_{false};
  HWND window_ = nullptr;
  std::thread thread_;
};

// A tile of the picker as a screen reader finds it: the tile's window,
// its path row and where its picture lies within the tile.
struct FoundTile {
  HWND tile = nullptr;
  std::string path;
  RECT picture{};  // in the tile's client area
};

// A name the tile's accessible object gives one of its parts (0: itself).
inline std::string accessibleName(IAccessible& object, long part) {
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = part;
  BSTR name = nullptr;
  std::string read;
  if (object.get_accName(child, &name) == S_OK && name) read = ui::narrow(std::wstring(name, SysStringLen(name)));
  SysFreeString(name);
  return read;
}

struct TileSearch {
  std::string title;
  FoundTile found;
};

// The tile's parts: 1 the title row, 2 the path row, 3 the picture. The
// import library's IID_IAccessible is an import, not the identifier's
// bytes: the compiler's own copy is asked for.
inline BOOL CALLBACK matchTile(HWND child, LPARAM data) {
  auto* search = reinterpret_cast<TileSearch*>(data);
  if (className(child) != "TTile" || !IsWindowVisible(child)) return TRUE;
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object))))
    return TRUE;
  if (accessibleName(*object, 1) == search->title) {
    search->found.tile = child;
    search->found.path = accessibleName(*object, 2);
    VARIANT picture{};
    picture.vt = VT_I4;
    picture.lVal = 3;
    long left = 0, top = 0, width = 0, height = 0;
    object->accLocation(&left, &top, &width, &height, picture);
    RECT area{left, top, left + width, top + height};
    MapWindowPoints(HWND_DESKTOP, child, reinterpret_cast<POINT*>(&area), 2);
    search->found.picture = area;
  }
  object->Release();
  return search->found.tile ? FALSE : TRUE;
}

// The tile whose title row reads `title`, found through what it tells a
// screen reader; no tile when there is none (yet).
inline FoundTile findTile(HWND picker, const std::string& title) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  TileSearch search{title, {}};
  EnumChildWindows(picker, matchTile, reinterpret_cast<LPARAM>(&search));
  if (SUCCEEDED(com)) CoUninitialize();
  return search.found;
}

// Waits for the column to be shown (the picker shows it once every tile is
// made: a click before lands on nothing) and scrolls it until the tile's
// picture lies in view, as a user would before clicking it: how many tiles
// fit depends on the display's scale and on how many windows are open. The
// column is the tile's parent. Answers the picture's place on the screen.
inline RECT revealedTile(const FoundTile& found) {
  waitUntil([&] { return IsWindowVisible(found.tile) != FALSE; }, 10000);
  const HWND column = GetParent(found.tile);
  RECT view{};
  GetClientRect(column, &view);
  MapWindowPoints(column, HWND_DESKTOP, reinterpret_cast<POINT*>(&view), 2);
  const auto pictureNow = [&] {
    RECT picture = found.picture;
    MapWindowPoints(found.tile, HWND_DESKTOP, reinterpret_cast<POINT*>(&picture), 2);
    return picture;
  };
  RECT picture = pictureNow();
  for (int step = 0; step < 200 && picture.bottom > view.bottom; ++step) {
    SendMessageW(column, WM_VSCROLL, SB_LINEDOWN, 0);
    picture = pictureNow();
  }
  return picture;
}

// Opens the picker from the settings window ("Windows application", then
// "Select application") and picks the tile titled `tileTitle` as a user
// does. Answers the tile as found (with its path row); no tile when it
// never showed, or the picker did not go after the click.
inline FoundTile pickInSettings(ZentaroProcess& zentaro, HWND settings, const std::string& tileTitle) {
  clickAt(settings, SettingsWindowPlaces::at(56 + 10, 252 + 8));   // "Windows application"
  clickAt(settings, SettingsWindowPlaces::at(56 + 60, 292 + 12));  // "Select application"
  const HWND picker = zentaro.waitForWindow("TFselectWindow");
  FoundTile tile;
  if (!waitUntil([&] { return (tile = findTile(picker, tileTitle)).tile != nullptr; })) return {};
  const RECT imageArea = revealedTile(tile);
  clickScreen({imageArea.left + 5, imageArea.top + 5});
  if (!waitUntil([&] { return !IsWindowVisible(picker); })) return {};
  return tile;
}

}  // namespace e2e
