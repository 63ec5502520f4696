// The window picker's costs under Wine, each printed beside a baseline
// measured in the same run: opening the picker with 30 and with 100 windows
// of a test program against capturing the same windows alone, against the
// same calls with no tiles, and against the same calls shown in a plain
// window, with where the opening's time went; the blank test against the
// full colour count on a real window's picture; and resident memory over
// 50 openings.

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/AppFolder.h"
#include "core/Globals.h"
#include "core/SettingsFile.h"
#include "lock/ProcessPath.h"
#include "picker/PickerLogic.h"
#include "picker/WindowCapture.h"
#include "picker/uselectWindow.h"
#include "tests/InProcessZentaro.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Handles.h"
#include "ui/WideText.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFewWindows = 30;
constexpr int kManyWindows = 100;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double residentMiB() {
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory));
  return static_cast<double>(memory.WorkingSetSize) / 1048576.0;
}

// A window class of the benchmark's own, with the arrow cursor; answers
// its name.
const wchar_t* registerClass(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  RegisterClassW(&wc);
  return name;
}

// What a window of an ordinary program shows: a caption strip, a page of
// text lines and a coloured picture.
LRESULT CALLBACK paintedWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  for (int band = 0; band < 16; ++band) {
    HBRUSH brush = CreateSolidBrush(RGB(40 + band * 12, 90 + band * 8, 200 - band * 10));
    RECT part{client.right / 2 + band * 16, 60, client.right / 2 + band * 16 + 16, client.bottom - 20};
    FillRect(dc, &part, brush);
    DeleteObject(brush);
  }
  wchar_t title[64]{};
  const int length = GetWindowTextW(window, title, static_cast<int>(std::size(title)));
  for (int line = 0; line < 20; ++line) TextOutW(dc, 10, 60 + line * 16, title, length);
  EndPaint(window, &ps);
  return 0;
}

// The test program's windows, on a thread of their own that keeps
// answering while the picker copies them.
class TestWindows {
 public:
  explicit TestWindows(int count) {
    thread_ = std::thread([this, count] {
      const wchar_t* className = registerClass(L"ZentaroBenchWindow", paintedWindow);
      for (int i = 0; i < count; ++i) {
        const std::wstring title = L"Bench window " + std::to_wstring(i + 1);
        windows_.push_back(CreateWindowExW(0, className, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                           40 + (i % 30) * 30, 40 + (i % 30) * 15, 640, 480, nullptr, nullptr,
                                           GetModuleHandleW(nullptr), nullptr));
      }
      threadId_ = GetCurrentThreadId();
      ready_ = true;
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
      for (HWND window : windows_) DestroyWindow(window);
    });
    while (!ready_) Sleep(10);
    // Let every window paint once before it is copied.
    Sleep(500);
  }
  ~TestWindows() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  const std::vector<HWND>& windows() const { return windows_; }

 private:
  std::vector<HWND> windows_;
  std::atomic<bool> ready_{false};
  DWORD threadId_ = 0;
  std::thread thread_;
};

// Opens the picker as the settings window does, up to the tiles shown, and
// closes it again; returns the milliseconds until the tiles showed and the
// picker's own account of them.
struct Opening {
  double ms;
  picker::OpeningProfile profile;
};

Opening openPickerOnce(TFselectWindow& picker) {
  const auto start = Clock::now();
  picker.show();
  while (!picker.Panel2.visible()) {
    ui::application().processMessages();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
  // What the user waits for is the painted column, not only the built one.
  RedrawWindow(picker.handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  const Opening opening{millisecondsSince(start), picker.openingProfile()};
  picker.close();
  ui::application().processMessages();
  return opening;
}

BOOL CALLBACK collectVisible(HWND window, LPARAM list) {
  if (!IsWindowVisible(window)) return TRUE;
  wchar_t className[255]{};
  GetClassNameW(window, className, static_cast<int>(std::size(className)));
  wchar_t title[255]{};
  GetWindowTextW(window, title, static_cast<int>(std::size(title)));
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// The calls any picker makes before it can show a single tile, and no
// tile: the visible windows listed with their class and title, each one's
// executable looked up, its picture copied, tested and scaled.
double sameCallsWithoutTiles() {
  const auto start = Clock::now();
  std::vector<HWND> windows;
  EnumWindows(collectVisible, reinterpret_cast<LPARAM>(&windows));
  std::size_t kept = 0;
  for (HWND window : windows) {
    kept += WindowExePath(window).size();
    picker::Picture24 picture;
    CaptureWindow(window, picture);
    if (picker::isBlankPicture(picture)) continue;
    const picker::PictureSize size = picker::thumbnailSize(picture.width, picture.height);
    kept += picker::scaleNearest(picture, size.width, size.height).bytes.size();
  }
  const double ms = millisecondsSince(start);
  if (kept == 1) std::printf(" ");  // keeps the work from being optimised away
  return ms;
}

// The same calls made by a program with no tiles of its own, which shows
// what it found as any picker must before its user sees a tile: a plain
// window of the picker's size is shown, every picture is kept as a bitmap,
// and the window paints as many as fit, one below the other.
class PlainWindow {
 public:
  explicit PlainWindow(const ui::Bounds& bounds) {
    window_ =
        CreateWindowExW(WS_EX_TOPMOST, registerClass(L"ZentaroBenchPlain", procedure), L"Plain", WS_POPUP, bounds.left,
                        bounds.top, bounds.width, bounds.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  }
  ~PlainWindow() {
    DestroyWindow(window_);
    clear();
  }

  double showWhatIsFound() {
    const auto start = Clock::now();
    ShowWindow(window_, SW_SHOW);
    ui::application().processMessages();
    std::vector<HWND> windows;
    EnumWindows(collectVisible, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
      paths_.push_back(WindowExePath(window));
      picker::Picture24 picture;
      CaptureWindow(window, picture);
      if (picker::isBlankPicture(picture)) continue;
      const picker::PictureSize size = picker::thumbnailSize(picture.width, picture.height);
      const picker::Picture24 thumbnail = picker::scaleNearest(picture, size.width, size.height);
      pictures_.push_back(dibOf(thumbnail));
    }
    InvalidateRect(window_, nullptr, TRUE);
    UpdateWindow(window_);
    const double ms = millisecondsSince(start);
    ShowWindow(window_, SW_HIDE);
    ui::application().processMessages();
    clear();
    return ms;
  }

 private:
  static constexpr int kRowHeight = 150;

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<PlainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message != WM_PAINT || !self) return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ui::UniqueDC source(CreateCompatibleDC(dc));
    RECT client{};
    GetClientRect(window, &client);
    int top = 0;
    for (const ui::UniqueBitmap& picture : self->pictures_) {
      if (top >= client.bottom) break;
      const SIZE size = ui::bitmapSize(picture.get());
      ui::SelectedObject select(source.get(), picture.get());
      BitBlt(dc, 0, top, size.cx, size.cy, source.get(), 0, 0, SRCCOPY);
      top += kRowHeight;
    }
    EndPaint(window, &ps);
    return 0;
  }

  void clear() {
    pictures_.clear();
    paths_.clear();
  }

  HWND window_ = nullptr;
  std::vector<ui::UniqueBitmap> pictures_;
  std::vector<std::string> paths_;
};

// The phases of the median opening, each with its share of the whole.
void printBreakdown(const picker::OpeningProfile& p) {
  const std::pair<const char*, double> phases[] = {
      {"hiding the column", p.hiding},        {"listing windows", p.listing},
      {"making tile controls", p.tiles},      {"executable paths", p.paths},
      {"capturing pictures", p.captures},     {"blank test and scaling", p.thumbnails},
      {"messages between steps", p.messages}, {"arranging the column", p.layout},
      {"showing the column", p.showing},
  };
  double accounted = 0;
  std::printf("  where the opening's %.1f ms went:", p.total);
  for (const auto& [name, ms] : phases) {
    std::printf(" %s %.1f (%.0f%%);", name, ms, 100.0 * ms / p.total);
    accounted += ms;
  }
  std::printf(" other %.1f\n", p.total - accounted);
}

void benchmarkOpening(TFselectWindow& picker, int windowCount) {
  const TestWindows test(windowCount);
  PlainWindow plain(picker.bounds());
  constexpr int kRuns = 7;
  std::vector<Opening> openings;
  std::vector<double> capturing;
  std::vector<double> sameCalls;
  std::vector<double> shownPlainly;
  for (int run = 0; run < kRuns; ++run) {
    openings.push_back(openPickerOnce(picker));
    sameCalls.push_back(sameCallsWithoutTiles());
    shownPlainly.push_back(plain.showWhatIsFound());
    const auto start = Clock::now();
    for (HWND window : test.windows()) {
      picker::Picture24 picture;
      CaptureWindow(window, picture);
    }
    capturing.push_back(millisecondsSince(start));
  }
  std::sort(openings.begin(), openings.end(), [](const Opening& a, const Opening& b) { return a.ms < b.ms; });
  const Opening& typical = openings[openings.size() / 2];
  const double capture = median(capturing);
  std::printf(
      "picker opening with %d test windows (%d windows listed), up to the tiles painted (median of %d): %.1f ms;\n",
      windowCount, pickerState().WindowCount, kRuns, typical.ms);
  std::printf("  capturing the same %d windows alone %.1f ms; ratio %.2f\n", windowCount, capture,
              typical.ms / capture);
  std::printf("  the same calls with no tile made (listing, executables, pictures, scaling) %.1f ms; ratio %.2f\n",
              median(sameCalls), typical.ms / median(sameCalls));
  std::printf("  the same calls shown in a plain window (shown, pictures kept and painted) %.1f ms; ratio %.2f\n",
              median(shownPlainly), typical.ms / median(shownPlainly));
  printBreakdown(typical.profile);
}

void benchmarkBlankTest(const TestWindows& test) {
  picker::Picture24 picture;
  CaptureWindow(test.windows().front(), picture);
  constexpr int kRuns = 200;
  std::vector<double> blank, full, pass;
  bool agree = true;
  for (int run = 0; run < kRuns; ++run) {
    auto start = Clock::now();
    const bool isBlank = picker::isBlankPicture(picture);
    blank.push_back(millisecondsSince(start));
    start = Clock::now();
    const uint32_t colours = picker::CountColors(picture);
    full.push_back(millisecondsSince(start));
    agree = agree && isBlank == (colours < picker::kBlankThreshold);
    start = Clock::now();
    uint64_t sum = 0;
    for (uint8_t byte : picture.bytes) sum += byte;
    pass.push_back(millisecondsSince(start));
    if (sum == 1) std::printf(" ");  // keeps the pass from being optimised away
  }
  std::printf("a real window's picture (%dx%d, %u colours): blank test %.4f ms, full count %.3f ms, ratio %.2f%%%s\n",
              picture.width, picture.height, picker::CountColors(picture), median(blank), median(full),
              100.0 * median(blank) / median(full), agree ? "" : " (VERDICTS DIFFER)");
  std::printf("  full count against a pass over its bytes (%.3f ms): ratio %.2f\n", median(pass),
              median(full) / median(pass));
}

void benchmarkMemory(TFselectWindow& picker) {
  constexpr int kOpenings = 50;
  openPickerOnce(picker);  // the first opening loads what every later one uses
  const double before = residentMiB();
  double highest = before;
  for (int opening = 1; opening <= kOpenings; ++opening) {
    openPickerOnce(picker);
    highest = std::max(highest, residentMiB());
    if (opening % 10 == 0) std::printf("  after %2d openings: resident %.1f MiB\n", opening, residentMiB());
  }
  std::printf(
      "resident memory over %d picker openings: %.1f MiB before, %.1f MiB after (growth %+.2f MiB, highest %.1f)\n",
      kOpenings, before, residentMiB(), residentMiB() - before, highest);
}

}  // namespace

int main() {
  {
    InProcessZentaro zentaro;
    TFselectWindow& picker = *forms().FselectWindow;
    benchmarkOpening(picker, kFewWindows);
    benchmarkOpening(picker, kManyWindows);
    const TestWindows test(kFewWindows);
    benchmarkBlankTest(test);
    benchmarkMemory(picker);
  }
  DeleteFileW(ui::wide(AppFolder() + settingsfile::kMainFile).c_str());
  return 0;
}
