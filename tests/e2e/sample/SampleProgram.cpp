// A small program of ours for the end-to-end tests to remember: one framed-
// less window with the given title at the given place, painted in three
// colours, that ends when its window closes, so a test can close it and
// start it again as a user restarts a game.
//   SampleProgram.exe TITLE LEFT TOP RIGHT BOTTOM [tool] [class=NAME] [into=HANDLE]
// An empty TITLE leaves the window untitled; "tool" makes it a tool window;
// "class=" names its class; "into=" puts it inside another program's window
// (the decimal handle), filling it, as an app of the Store shows its content
// inside the frame host's window. The place is then ignored.

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cwchar>
#include <string>
#include <string_view>

namespace {

constexpr int kArgumentsNeeded = 6;
constexpr int kBadArguments = 2;
constexpr int kNotHosted = 3;

struct Style {
  DWORD extended = 0;
  std::wstring className = L"ZentaroSampleProgram";
  HWND into = nullptr;
};

constexpr std::wstring_view kToolOption = L"tool";
constexpr std::wstring_view kClassOption = L"class=";
constexpr std::wstring_view kIntoOption = L"into=";

Style styleOf(LPWSTR* arguments, int count) {
  Style style;
  for (int i = kArgumentsNeeded; i < count; ++i) {
    const std::wstring_view option = arguments[i];
    if (option == kToolOption) style.extended |= WS_EX_TOOLWINDOW;
    if (option.starts_with(kClassOption)) style.className = option.substr(kClassOption.size());
    if (option.starts_with(kIntoOption)) {
      const std::wstring handle(option.substr(kIntoOption.size()));
      style.into = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::wcstoull(handle.c_str(), nullptr, 10)));
    }
  }
  return style;
}

// The window becomes a child of the other program's window, as the system
// reparents an app's content into its frame, and fills that window.
bool showInside(HWND window, HWND host) {
  SetWindowLongPtrW(window, GWL_STYLE, WS_CHILD | WS_CLIPSIBLINGS);
  if (!SetParent(window, host)) return false;
  RECT area{};
  GetClientRect(host, &area);
  return SetWindowPos(window, HWND_TOP, 0, 0, area.right, area.bottom, SWP_SHOWWINDOW | SWP_FRAMECHANGED) != FALSE;
}

LRESULT CALLBACK paintThirds(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  if (m != WM_PAINT) return DefWindowProcW(w, m, wp, lp);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  RECT r;
  GetClientRect(w, &r);
  for (int i = 0; i < 3; ++i) {
    HBRUSH b = CreateSolidBrush(RGB(200 - 60 * i, 80 * i, 120));
    RECT part{r.right * i / 3, 0, r.right * (i + 1) / 3, r.bottom};
    FillRect(dc, &part, b);
    DeleteObject(b);
  }
  EndPaint(w, &ps);
  return 0;
}

}  // namespace

// The plain entry point, since this small program is linked without the
// wide one; its arguments come from the wide command line.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, char*, int) {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments || count < kArgumentsNeeded) {
    if (arguments) LocalFree(arguments);
    return kBadArguments;
  }
  int edges[4]{};
  for (int i = 0; i < 4; ++i) edges[i] = static_cast<int>(std::wcstol(arguments[2 + i], nullptr, 10));
  const Style style = styleOf(arguments, count);
  WNDCLASSW wc{};
  wc.lpfnWndProc = paintThirds;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  wc.lpszClassName = style.className.c_str();
  RegisterClassW(&wc);
  // A window to be put inside another stays hidden until it is there.
  const DWORD visible = style.into ? 0 : WS_VISIBLE;
  HWND window = CreateWindowExW(style.extended, wc.lpszClassName, arguments[1], WS_POPUP | visible, edges[0], edges[1],
                                edges[2] - edges[0], edges[3] - edges[1], nullptr, nullptr, instance, nullptr);
  LocalFree(arguments);
  if (!window) return kBadArguments;
  if (style.into && !showInside(window, style.into)) {
    DestroyWindow(window);
    return kNotHosted;
  }
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
