// A small program of ours for the end-to-end tests to remember: one framed-
// less window with the given title at the given place, painted in three
// colours, that ends when its window closes, so a test can close it and
// start it again as a user restarts a game.
//   SampleProgram.exe TITLE LEFT TOP RIGHT BOTTOM

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cwchar>

namespace {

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
  if (!arguments || count < 6) return 2;
  int edges[4]{};
  for (int i = 0; i < 4; ++i) edges[i] = static_cast<int>(std::wcstol(arguments[2 + i], nullptr, 10));
  WNDCLASSW wc{};
  wc.lpfnWndProc = paintThirds;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  wc.lpszClassName = L"ZentaroSampleProgram";
  RegisterClassW(&wc);
  CreateWindowExW(0, wc.lpszClassName, arguments[1], WS_POPUP | WS_VISIBLE, edges[0], edges[1], edges[2] - edges[0],
                  edges[3] - edges[1], nullptr, nullptr, instance, nullptr);
  LocalFree(arguments);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
