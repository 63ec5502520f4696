#pragma once
// A window of the test process for the real program to list, pick and lock
// to, and the picker's tile that shows it.

#include <windows.h>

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

struct LabelSearch {
  std::string text;
  HWND found = nullptr;
};

inline BOOL CALLBACK matchLabel(HWND child, LPARAM data) {
  auto* search = reinterpret_cast<LabelSearch*>(data);
  if (className(child) == "TLabel" && windowText(child) == search->text) {
    search->found = child;
    return FALSE;
  }
  return TRUE;
}

// The picture and path row of the tile whose title row reads `title`.
struct FoundTile {
  HWND image = nullptr;
  std::string path;
};

// Waits for the column to be shown (the picker shows it once every tile is
// made: a click before lands on nothing) and scrolls it until the tile's
// picture lies in view, as a user would before clicking it: how many tiles
// fit depends on the display's scale and on how many windows are open. The
// column is the picture's holder's panel's parent.
inline RECT revealedTile(HWND image) {
  waitUntil([&] { return IsWindowVisible(image) != FALSE; }, 10000);
  const HWND column = GetParent(GetParent(GetParent(image)));
  RECT view{};
  GetClientRect(column, &view);
  MapWindowPoints(column, HWND_DESKTOP, reinterpret_cast<POINT*>(&view), 2);
  RECT picture{};
  GetWindowRect(image, &picture);
  for (int step = 0; step < 200 && picture.bottom > view.bottom; ++step) {
    SendMessageW(column, WM_VSCROLL, SB_LINEDOWN, 0);
    GetWindowRect(image, &picture);
  }
  return picture;
}

inline FoundTile findTile(HWND picker, const std::string& title) {
  LabelSearch search{title};
  EnumChildWindows(picker, matchLabel, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return {};
  HWND holder = GetParent(search.found);
  FoundTile tile;
  tile.image = FindWindowExW(holder, nullptr, L"TImage", nullptr);
  HWND path = GetWindow(search.found, GW_HWNDNEXT);
  if (path) tile.path = windowText(path);
  return tile;
}

}  // namespace e2e
