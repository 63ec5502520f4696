// The window picker on real windows of this process: what is listed and in
// which order, the pictures, the tiles' controls, placement, the ways it
// closes, and rebuilds that overlap.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <oleacc.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "lock/ProcessPath.h"
#include "picker/uselectWindow.h"
#include "tests/win/AppFixture.h"
#include "ui/WideText.h"

using namespace testsupport;

namespace {

constexpr wchar_t kTestClass[] = L"ZentaroPickerTestWindow";

// A window filled with one colour, with a block of a second and, for a
// three-colour window, a stripe of a third.
struct Painted {
  COLORREF back;
  COLORREF block;
  std::optional<COLORREF> stripe;
};

LRESULT CALLBACK paintedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    auto* colours = reinterpret_cast<Painted*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT r{};
    GetClientRect(window, &r);
    auto fill = [&](RECT area, COLORREF c) {
      HBRUSH brush = CreateSolidBrush(c);
      FillRect(dc, &area, brush);
      DeleteObject(brush);
    };
    fill(r, colours->back);
    fill({2, 2, r.right / 2, r.bottom / 2}, colours->block);
    if (colours->stripe) fill({r.right / 2, 0, r.right / 2 + 3, r.bottom}, *colours->stripe);
    EndPaint(window, &ps);
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcW(window, message, wParam, lParam);
}

class TestWindow {
 public:
  TestWindow(const std::string& title, RECT at, Painted colours) : TestWindow(ui::wide(title), at, colours) {}
  // The title as the system holds it: UTF-16, which may carry what UTF-8
  // cannot (a lone surrogate).
  TestWindow(const std::wstring& title, RECT at, Painted colours) : colours_(colours) {
    static const ATOM registered = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = paintedProc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = kTestClass;
      return RegisterClassW(&wc);
    }();
    (void)registered;
    window_ =
        CreateWindowExW(WS_EX_NOACTIVATE, kTestClass, title.c_str(), WS_POPUP, at.left, at.top, at.right - at.left,
                        at.bottom - at.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&colours_));
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    UpdateWindow(window_);
  }
  ~TestWindow() { DestroyWindow(window_); }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  HWND handle() const { return window_; }

 private:
  Painted colours_;
  HWND window_ = nullptr;
};

const Painted kThreeColours{RGB(250, 250, 250), RGB(20, 40, 200), RGB(200, 30, 30)};
const Painted kTwoColours{RGB(255, 255, 255), RGB(0, 0, 0), std::nullopt};

// One-shot timer callbacks that run inside the picker's rebuild, which
// handles messages between its steps.
std::function<void()> duringRebuild;
void CALLBACK runDuringRebuild(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (auto step = std::exchange(duringRebuild, nullptr)) step();
}

// The rebuild lets messages in at its first step and then only now and
// then: the timer is made due before the rebuild starts, so its first look
// at the queue runs the step.
void runDuringNextRebuild(std::function<void()> step) {
  duringRebuild = std::move(step);
  SetTimer(nullptr, 0, 1, runDuringRebuild);
  Sleep(20);
}

// A step run from a timer once the picker's rebuild is over, that is inside
// the modal loop that waits for a choice.
std::function<void()> afterRebuild;
void CALLBACK runAfterRebuild(HWND, UINT, UINT_PTR id, DWORD) {
  if (!forms().FselectWindow->Panel2.visible()) return;
  KillTimer(nullptr, id);
  if (auto step = std::exchange(afterRebuild, nullptr)) step();
}

// Each message sent to a window of this thread, shown to the test before
// the window has it.
std::function<void(const CWPSTRUCT&)> watchSent;
LRESULT CALLBACK runWatchSent(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && watchSent) watchSent(*reinterpret_cast<const CWPSTRUCT*>(lParam));
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Reads the first message box titled "Zentaro" that the UI thread shows,
// its owner, text and icon, and answers it.
class BoxReader {
 public:
  BoxReader()
      : thread_([this] {
          for (int waited = 0; waited < 8000 && !done_; waited += 20) {
            HWND box = FindWindowW(L"#32770", L"Zentaro");
            if (box && IsWindowVisible(box)) {
              owner = GetWindow(box, GW_OWNER);
              wchar_t buffer[1024]{};
              GetDlgItemTextW(box, 0xFFFF, buffer, static_cast<int>(std::size(buffer)));
              text = ui::narrow(buffer);
              EnumChildWindows(box, findIcon, reinterpret_cast<LPARAM>(&icon));
              PostMessageW(box, WM_COMMAND, IDOK, 0);
              done_ = true;
            }
            Sleep(20);
          }
        }) {}
  ~BoxReader() { thread_.join(); }
  bool done() const { return done_; }

  HWND owner = nullptr;
  std::string text;
  HICON icon = nullptr;

 private:
  static BOOL CALLBACK findIcon(HWND child, LPARAM found) {
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
    *reinterpret_cast<HICON*>(found) = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    return FALSE;
  }
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// The text a tool tip of this thread shows for `control`, and where over
// it; nothing if no tip has a tool for it.
struct TipSearch {
  HWND control;
  std::string text;
  bool found = false;
  RECT area{};  // where over the control the tip shows
};

BOOL CALLBACK readTip(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<TipSearch*>(data);
  wchar_t name[32]{};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0) return TRUE;
  wchar_t text[1024]{};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = search->control;
  tool.uId = reinterpret_cast<UINT_PTR>(search->control);
  if (!SendMessageW(window, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) return TRUE;
  tool.lpszText = text;
  SendMessageW(window, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
  search->text = ui::narrow(text);
  search->found = true;
  search->area = tool.rect;
  return FALSE;
}

std::optional<std::string> tipOf(HWND control, RECT* area = nullptr) {
  TipSearch search{control, {}};
  EnumThreadWindows(GetCurrentThreadId(), readTip, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return std::nullopt;
  if (area) *area = search.area;
  return search.text;
}

class PickerTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    picker = forms().FselectWindow;
    ASSERT_NE(picker, nullptr);
  }
  void TearDown() override {
    duringRebuild = nullptr;
    watchSent = nullptr;
    AppFixture::TearDown();
  }

  // Shows the picker modally, runs `during` while its tiles are built, and
  // answers whether the picker was still open once they were; then closes it.
  bool openThrough(std::function<void()> during) {
    runDuringNextRebuild(std::move(during));
    bool open = false;
    afterRebuild = [&] {
      open = picker->visible();
      picker->XiButton2.click();
    };
    SetTimer(nullptr, 0, 50, runAfterRebuild);
    picker->showModal();
    return open;
  }

  // Opens the picker without a modal loop and waits for its rebuild.
  void open() {
    picker->show();
    ASSERT_TRUE(pumpUntil([&] { return picker->Panel2.visible(); }, 20000));
  }

  const Tile* tileOf(HWND window) const {
    for (int32_t n = 0; n < pickerState().TileNumber; ++n)
      if (const Tile* t = picker->tile(n); t && t->view->window == window) return t;
    return nullptr;
  }
  int32_t slotOf(HWND window) const {
    const PickerState& state = pickerState();
    for (int32_t k = 0; k < state.WindowCount; ++k)
      if ((*state.WindowTable)[static_cast<std::size_t>(k)].handle == handleText(window)) return k;
    return -1;
  }
  // Scrolls the tile into the visible part of the column.
  void reveal(const Tile& t) {
    picker->tileBox()->scrollTo(t.view->top() + picker->tileBox()->scrollPosition());
    pumpFor(100);
  }
  int shownTiles() const {
    int count = 0;
    for (int32_t n = 0; n < pickerState().TileNumber; ++n) count += picker->tile(n) != nullptr;
    return count;
  }

  TFselectWindow* picker = nullptr;
};

TEST_F(PickerTest, TilesFollowTheEnumerationWithTheirNamesTagsRowsAndPictures) {
  TestWindow wide("Picker wide", {40, 40, 280, 140}, kThreeColours);
  TestWindow small("Picker small", {60, 60, 120, 90}, kThreeColours);
  TestWindow longTitle(std::string(46, 'w'), {80, 80, 180, 180}, kThreeColours);
  TestWindow shortTitle(std::string(45, 's'), {90, 90, 190, 190}, kThreeColours);
  open();

  // The newest window is topmost, so it is enumerated first.
  const int32_t a = slotOf(wide.handle());
  const int32_t b = slotOf(small.handle());
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_LT(slotOf(shortTitle.handle()), slotOf(longTitle.handle()));
  EXPECT_LT(b, a);

  const Tile* t = tileOf(wide.handle());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Tag, a);
  const std::string n = std::to_string(a);
  using Part = TileView::Part;
  const std::pair<const char*, Part> names[] = {
      {"panel106", Part::whole},       {"crta106", Part::separator}, {"PanelImagej106", Part::margin},
      {"panelImage106", Part::holder}, {"image106", Part::picture},  {"label110", Part::title},
      {"panelPath106", Part::path},
  };
  for (const auto& [prefix, part] : names) {
    const std::optional<TilePart> found = picker->findComponent(prefix + n);
    ASSERT_TRUE(found) << prefix;
    EXPECT_EQ(found->tile, t->view.get()) << prefix;
    EXPECT_EQ(found->part, part) << prefix;
  }
  EXPECT_FALSE(picker->findComponent("image106" + std::to_string(pickerState().WindowCount + 5)));
  EXPECT_EQ(t->view->caption(), " PICKER WIDE");
  wchar_t exeName[MAX_PATH]{};
  GetModuleFileNameW(nullptr, exeName, MAX_PATH);
  const std::string exe = ui::narrow(exeName);
  EXPECT_EQ(t->view->path(), exe);

  // Rows top to bottom, each across the whole tile: line, title, path,
  // picture area, margin; the holder spans the title to the picture.
  const struct {
    Part part;
    int top;
    int height;
  } rows[] = {
      {Part::whole, 0, px(150)},
      {Part::separator, 0, px(1)},
      {Part::holder, px(1), px(150) - px(1) - px(8)},
      {Part::title, px(1), px(13)},
      {Part::path, px(1) + px(13), px(18)},
      {Part::picture, px(1) + px(13) + px(18), px(150) - px(1) - px(8) - px(13) - px(18)},
      {Part::margin, px(150) - px(8), px(8)},
  };
  for (const auto& row : rows) {
    const RECT area = t->view->area(row.part);
    EXPECT_EQ(area.top, row.top) << static_cast<int>(row.part);
    EXPECT_EQ(area.bottom - area.top, row.height) << static_cast<int>(row.part);
    EXPECT_EQ(area.left, 0) << static_cast<int>(row.part);
    EXPECT_EQ(area.right, t->view->width()) << static_cast<int>(row.part);
  }

  EXPECT_EQ(t->view->pictureSize().cx, px(120));
  EXPECT_EQ(t->view->pictureSize().cy, px(50)) << "240 x 100 becomes 120 x 50";
  const Tile* s = tileOf(small.handle());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->view->pictureSize().cx, px(120)) << "60 x 30 is enlarged to 120 x 60";
  EXPECT_EQ(s->view->pictureSize().cy, px(60));

  // Many tiles: the flat bar shows and the tiles narrow by its width.
  ASSERT_TRUE(picker->tileBox()->scrollBarShown());
  EXPECT_EQ(t->view->width(), picker->tileBox()->clientSize().cx);
  EXPECT_LT(t->view->width(), px(384) - 2 * px(1));
  RECT tipArea{};
  ASSERT_TRUE(tipOf(t->view->handle(), &tipArea));
  const RECT titleRow = t->view->area(TileView::Part::title);
  EXPECT_TRUE(sameRect(tipArea, titleRow)) << "the tip keeps to the narrowed title row: " << describe(tipArea);
  EXPECT_EQ(picker->Panel3.clientSize().cx, px(384) - 2 * px(1)) << "inside the frame lines";
  EXPECT_EQ(picker->Panel3.clientSize().cy, px(525) - px(26) - px(20) - px(39) - px(1))
      << "between the caption and the header above, the bar and the frame line below";

  const Tile* left = tileOf(longTitle.handle());
  const Tile* centred = tileOf(shortTitle.handle());
  ASSERT_TRUE(left && centred);
  EXPECT_EQ(left->view->captionAlign(), ui::TextAlign::left) << "46 characters";
  EXPECT_EQ(centred->view->captionAlign(), ui::TextAlign::center) << "45 characters";

  const ui::Bounds placed = picker->bounds();
  EXPECT_EQ(placed.left, 1920 / 2 - px(384) / 2);
  EXPECT_EQ(placed.top, 1080 / 2 - px(525) / 2);
  picker->close();
}

// What a screen reader reads of a tile: the object the tile hands any
// client, with its parts as simple children, each with a role, a name and a
// place inside the tile.
struct AccessiblePartView {
  long role = 0;
  std::string name;
  RECT place{};
  std::string action;
};

std::string readText(IAccessible& object, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), long id) {
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = id;
  BSTR text = nullptr;
  std::string read;
  if ((object.*get)(child, &text) == S_OK && text) read = ui::narrow(std::wstring(text, SysStringLen(text)));
  SysFreeString(text);
  return read;
}

AccessiblePartView partOf(IAccessible& object, long id) {
  AccessiblePartView view;
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = id;
  VARIANT role{};
  if (SUCCEEDED(object.get_accRole(child, &role)) && role.vt == VT_I4) view.role = role.lVal;
  view.name = readText(object, &IAccessible::get_accName, id);
  view.action = readText(object, &IAccessible::get_accDefaultAction, id);
  long left = 0, top = 0, width = 0, height = 0;
  if (SUCCEEDED(object.accLocation(&left, &top, &width, &height, child)))
    view.place = {left, top, left + width, top + height};
  return view;
}

// The import library's IID_IAccessible is an import, not the identifier's
// bytes: the compiler's own copy is asked for.
IAccessible* accessibleOf(HWND window) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object))))
    return nullptr;
  return object;
}

RECT onScreen(HWND window, RECT area) {
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&area), 2);
  return area;
}

TEST_F(PickerTest, AScreenReaderReadsEachTilesTitlePathAndPictureByNameAndChoosesByThePicture) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  TestWindow window("Picker read aloud", {40, 40, 280, 140}, kThreeColours);
  open();
  const Tile* t = tileOf(window.handle());
  ASSERT_NE(t, nullptr);
  wchar_t exeName[MAX_PATH]{};
  GetModuleFileNameW(nullptr, exeName, MAX_PATH);
  IAccessible* object = accessibleOf(t->view->handle());
  ASSERT_NE(object, nullptr);
  long count = 0;
  EXPECT_EQ(object->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 3);
  const AccessiblePartView self = partOf(*object, CHILDID_SELF);
  EXPECT_EQ(self.role, ROLE_SYSTEM_LISTITEM);
  EXPECT_EQ(self.name, "Picker read aloud");
  const HWND tile = t->view->handle();
  const struct {
    long id;
    long role;
    std::string name;
    RECT place;
    std::string action;
  } parts[] = {
      {1, ROLE_SYSTEM_STATICTEXT, " PICKER READ ALOUD", onScreen(tile, t->view->area(TileView::Part::title)), ""},
      {2, ROLE_SYSTEM_STATICTEXT, ui::narrow(exeName), onScreen(tile, t->view->area(TileView::Part::path)), ""},
      {3, ROLE_SYSTEM_GRAPHIC, "Picker read aloud", onScreen(tile, t->view->area(TileView::Part::picture)), "Choose"},
  };
  for (const auto& part : parts) {
    const AccessiblePartView view = partOf(*object, part.id);
    EXPECT_EQ(view.role, part.role) << part.id;
    EXPECT_EQ(view.name, part.name) << part.id;
    EXPECT_TRUE(EqualRect(&view.place, &part.place)) << part.id;
    EXPECT_EQ(view.action, part.action) << part.id;
    VARIANT hit{};
    EXPECT_EQ(object->accHitTest(part.place.left + 1, part.place.top + 1, &hit), S_OK);
    EXPECT_EQ(hit.vt == VT_I4 ? hit.lVal : -1, part.id) << "the part under a point";
  }
  VARIANT bad{};
  bad.vt = VT_I4;
  bad.lVal = 4;
  BSTR none = nullptr;
  EXPECT_EQ(object->get_accName(bad, &none), E_INVALIDARG);

  // The picture's action chooses as a click does.
  VARIANT picture{};
  picture.vt = VT_I4;
  picture.lVal = 3;
  EXPECT_EQ(object->accDoDefaultAction(picture), S_OK);
  EXPECT_EQ(pickerState().PickedWindow, window.handle());
  EXPECT_EQ(pickerState().PickMade, 1);

  // An object a reader keeps past the picker's end answers, and harms nothing.
  zentaro.reset();
  EXPECT_EQ(object->get_accChildCount(&count), RPC_E_DISCONNECTED);
  object->Release();
  if (SUCCEEDED(com)) CoUninitialize();
}

// What the enumeration records depends on the visible style alone: a hidden
// window never appears, a minimised one does, and a window without a title
// is recorded as "Empty".
TEST_F(PickerTest, HiddenWindowsAreLeftOutMinimisedAndUntitledOnesListed) {
  struct Case {
    const char* what;
    std::string title;
    int show;
    const char* recordedTitle;  // null: not recorded
    const char* row;
  };
  const Case cases[] = {
      {"hidden", "Picker hidden", SW_HIDE, nullptr, nullptr},
      {"minimised", "Picker minimised", SW_SHOWMINNOACTIVE, "Picker minimised", " PICKER MINIMISED"},
      {"untitled", "", SW_SHOWNOACTIVATE, "Empty", " EMPTY"},
  };
  std::vector<std::unique_ptr<TestWindow>> windows;
  for (const Case& c : cases) {
    windows.push_back(std::make_unique<TestWindow>(c.title, RECT{200, 200, 400, 350}, kThreeColours));
    ShowWindow(windows.back()->handle(), c.show);
  }
  ASSERT_FALSE(IsWindowVisible(windows[0]->handle()));
  ASSERT_TRUE(IsIconic(windows[1]->handle()));
  open();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const int32_t slot = slotOf(windows[i]->handle());
    const Tile* t = tileOf(windows[i]->handle());
    if (!c.recordedTitle) {
      EXPECT_EQ(slot, -1);
      EXPECT_EQ(t, nullptr);
      continue;
    }
    // Each case is judged even when an earlier one failed.
    EXPECT_GE(slot, 0);
    if (slot >= 0) {
      EXPECT_EQ((*pickerState().WindowTable)[static_cast<std::size_t>(slot)].title, c.recordedTitle);
    }
    EXPECT_NE(t, nullptr);
    if (t) {
      EXPECT_EQ(t->view->caption(), c.row);
    }
  }
  picker->close();
}

TEST_F(PickerTest, BlankAndUncopiedWindowsShowTheFallbackAndFlatOnesAreDropped) {
  TestWindow twoColours("Picker two colours", {100, 100, 400, 300}, kTwoColours);
  TestWindow threeColours("Picker three colours", {120, 120, 420, 320}, kThreeColours);
  TestWindow manager("Program Manager", {140, 140, 440, 340}, kThreeColours);
  TestWindow flat("Picker flat", {160, 160, 460, 179}, kThreeColours);
  TestWindow startMenu("Start menu", {180, 180, 380, 380}, kThreeColours);
  TestWindow start("Start", {180, 180, 380, 380}, kThreeColours);
  open();

  const picker::Picture24& fallback = picker->fallbackPicture();
  ASSERT_EQ(fallback.width, px(128));
  ASSERT_EQ(fallback.height, px(120));
  auto isFallback = [](const Tile* t) {
    return t && t->view->pictureSize().cx == px(120) && t->view->pictureSize().cy == px(112);
  };
  EXPECT_TRUE(isFallback(tileOf(twoColours.handle())));
  const Tile* own = tileOf(threeColours.handle());
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->view->pictureSize().cy, px(80)) << "300 x 200 keeps its own picture";
  EXPECT_TRUE(isFallback(tileOf(manager.handle()))) << "never copied, whatever it shows";
  EXPECT_EQ(tileOf(flat.handle()), nullptr) << "a picture 19 pixels high is dropped";
  EXPECT_GE(slotOf(flat.handle()), 0) << "it was recorded";
  EXPECT_NE(tileOf(startMenu.handle()), nullptr);
  EXPECT_EQ(tileOf(start.handle()), nullptr);
  EXPECT_GE(slotOf(picker->handle()), 0);
  EXPECT_EQ(tileOf(picker->handle()), nullptr) << "the picker leaves itself out";

  // The fallback's blue title bar is what the tile shows, centred.
  const Tile* fallbackTile = tileOf(twoColours.handle());
  reveal(*fallbackTile);
  const RECT area = fallbackTile->view->area(TileView::Part::picture);
  const int left = area.left + (area.right - area.left - px(120)) / 2;
  const int top = area.top + (area.bottom - area.top - px(112)) / 2;
  EXPECT_EQ(waitForPixel(fallbackTile->view->handle(), left + px(60), top + px(17), RGB(0x27, 0x7E, 0xCB)),
            RGB(0x27, 0x7E, 0xCB));
  picker->close();

  // A new scale drops the fallback read at the old one.
  constexpr int kDoubleDpi = 192;
  const RECT suggested{0, 0, ui::scaled(400, kDoubleDpi), ui::scaled(400, kDoubleDpi)};
  SendMessageW(picker->handle(), WM_DPICHANGED, MAKEWPARAM(kDoubleDpi, kDoubleDpi),
               reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(picker->fallbackPicture().width, ui::scaled(128, kDoubleDpi));
  EXPECT_EQ(picker->fallbackPicture().height, ui::scaled(120, kDoubleDpi));
}

TEST_F(PickerTest, EscapeCloseAndTheCrossLeaveNoChoiceAndAPictureClickChooses) {
  TestWindow target("Picker target", {200, 200, 230, 230}, kThreeColours);
  lockChoice().setTarget(nullptr);
  auto modalWith = [&](std::function<void()> action) {
    pickerState().PickMade = 7;
    // The action runs from a timer once the rebuild is over and the modal
    // loop waits.
    afterRebuild = std::move(action);
    SetTimer(nullptr, 0, 50, runAfterRebuild);
    picker->showModal();
  };

  modalWith([&] { pressKey(VK_ESCAPE); });
  EXPECT_EQ(pickerState().PickMade, 0);
  EXPECT_FALSE(picker->visible());
  modalWith([&] { picker->XiButton2.click(); });
  EXPECT_EQ(pickerState().PickMade, 0);
  modalWith([&] { picker->xClose.click(); });
  EXPECT_EQ(pickerState().PickMade, 0);
  EXPECT_EQ(pickerState().PickedWindow, nullptr);

  // A 30 x 30 window has a small thumbnail; a click far from its pixels
  // still chooses it.
  modalWith([&] {
    const Tile* t = tileOf(target.handle());
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->view->pictureSize().cx, px(120));
    reveal(*t);
    const RECT area = t->view->area(TileView::Part::picture);
    moveMouse(toScreen(t->view->handle(), area.left + px(5), area.top + px(100)));
    sendMouse(MOUSEEVENTF_LEFTDOWN);
    sendMouse(MOUSEEVENTF_LEFTUP);
  });
  EXPECT_EQ(pickerState().PickMade, 1);
  EXPECT_EQ(pickerState().PickedWindow, target.handle());
}

// The list is made afresh at every opening, from the windows there are
// then; the tiles' controls made for one opening serve the next.
TEST_F(PickerTest, OpeningAgainRebuildsAndForgetsTheLastChoice) {
  auto target = std::make_unique<TestWindow>("Picker again", RECT{200, 200, 330, 330}, kThreeColours);
  const HWND gone = target->handle();
  open();
  const Tile* first = tileOf(gone);
  ASSERT_NE(first, nullptr);
  first->view->onClick();
  EXPECT_EQ(pickerState().PickMade, 1);
  EXPECT_FALSE(picker->visible());
  const std::size_t controlsBefore = picker->tileBox()->children().size();

  target.reset();
  TestWindow newcomer("Picker newcomer", {220, 220, 350, 350}, kThreeColours);
  open();
  EXPECT_EQ(pickerState().PickMade, 0);
  EXPECT_EQ(pickerState().PickedWindow, nullptr);
  EXPECT_EQ(tileOf(gone), nullptr) << "a closed window keeps its tile";
  const Tile* second = tileOf(newcomer.handle());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->view->caption(), picker::titleCaption("Picker newcomer"));
  EXPECT_GT(second->view->pictureSize().cx, 0);
  EXPECT_EQ(picker->tileBox()->children().size(), controlsBefore) << "the tiles were made again, not reused";
  picker->close();
}

TEST_F(PickerTest, AnActivationDuringTheRebuildLeavesOneCompleteList) {
  TestWindow a("Picker nested a", {200, 200, 330, 330}, kThreeColours);
  TestWindow b("Picker nested b", {220, 220, 350, 350}, kThreeColours);
  int nested = 0;
  runDuringNextRebuild([&] {
    ++nested;
    picker->FormActivate();
  });
  open();
  EXPECT_EQ(nested, 1);
  const PickerState& state = pickerState();
  EXPECT_EQ(state.TileNumber, state.WindowCount) << "one rebuild numbered the tiles";
  int children = 0;
  for (ui::Control* c : picker->tileBox()->children()) children += c->visible();
  EXPECT_EQ(children, shownTiles());
  for (HWND w : {a.handle(), b.handle()}) {
    const Tile* t = tileOf(w);
    ASSERT_NE(t, nullptr);
    EXPECT_GT(t->view->pictureSize().cx, 0);
  }
  picker->close();
}

TEST_F(PickerTest, ACloseDuringTheRebuildIsDroppedAndTheEndOfThePickerStopsIt) {
  TestWindow a("Picker closing", {200, 200, 330, 330}, kThreeColours);
  bool asked = false;
  const bool openAfterRebuild = openThrough([&] {
    asked = true;
    picker->xClose.click();
  });
  EXPECT_TRUE(asked);
  EXPECT_TRUE(openAfterRebuild);

  // The picker's window destroyed in the middle: the rebuild stops quietly.
  runDuringNextRebuild([&] { DestroyWindow(picker->handle()); });
  picker->FormActivate();
  EXPECT_EQ(picker->handle(), nullptr);
  EXPECT_TRUE(errors.empty());
}

// Escape, a real key press, handled while the tiles are still being built.
TEST_F(PickerTest, EscapeWhileTheTilesAreBuiltLeavesThePickerOpen) {
  TestWindow a("Picker escape", {200, 200, 330, 330}, kThreeColours);
  bool taken = false;
  const bool openAfterRebuild = openThrough([&] {
    pressKey(VK_ESCAPE);
    taken = pumpUntil([&] { return picker->modalResult() != ui::ModalResult::none; });
  });
  EXPECT_TRUE(taken) << "the picker never saw the key";
  EXPECT_TRUE(openAfterRebuild);
  EXPECT_NE(tileOf(a.handle()), nullptr);
}

TEST_F(PickerTest, TheInformationButtonExplainsMissingPictures) {
  open();
  ASSERT_TRUE(picker->XiButton1.visible());
  BoxReader box;
  clickAt(toScreen(picker->XiButton1.handle(), 10, 10));
  ASSERT_TRUE(pumpUntil([&] { return box.done(); }, 8000)) << "no box titled Zentaro";
  EXPECT_EQ(box.owner, picker->handle());
  EXPECT_EQ(box.text, picker::explanationText());
  EXPECT_EQ(box.icon, LoadIconW(nullptr, IDI_INFORMATION));
  EXPECT_TRUE(picker->visible()) << "the picker stays open";
  picker->close();
}

TEST_F(PickerTest, MoreWindowsThanTheTableHoldsAreIgnored) {
  std::vector<std::unique_ptr<TestWindow>> many;
  for (int i = 0; i < 520; ++i)
    many.push_back(std::make_unique<TestWindow>("Picker many", RECT{10, 10, 18, 18}, kThreeColours));
  open();
  EXPECT_EQ(pickerState().WindowCount, 501);
  EXPECT_TRUE(picker->visible());
  EXPECT_TRUE(errors.empty());
  picker->close();
}

// A window's title goes from the system through the tile, its tip and the
// settings window's description to the lock, whatever its script: titles
// beyond Latin-1 and beyond the basic plane arrive whole, and one that is
// not even valid UTF-16 shows U+FFFD and breaks nothing.
struct PickedTitle {
  const char* name;
  const wchar_t* title;
  const char* caption;  // the tile's title row: a blank, ASCII a-z upper-cased
  const char* shown;    // the title as the tip and the description hold it
};

class PickedTitleTest : public PickerTest, public ::testing::WithParamInterface<PickedTitle> {};

TEST_P(PickedTitleTest, SelectApplicationMakesThePickedWindowTheTargetUnderItsOwnTitle) {
  const PickedTitle& c = GetParam();
  TestWindow target(std::wstring(c.title), {300, 300, 700, 600}, kThreeColours);
  StartForm->Setcursorarea1Click();
  ASSERT_TRUE(pumpUntil([&] { return fmain->visible(); }));
  std::string caption;
  std::optional<std::string> tip;
  RECT tipArea{};
  RECT titleRow{};
  afterRebuild = [&] {
    const Tile* t = tileOf(target.handle());
    ASSERT_NE(t, nullptr);
    caption = t->view->caption();
    tip = tipOf(t->view->handle(), &tipArea);
    titleRow = t->view->area(TileView::Part::title);
    t->view->onClick();
  };
  SetTimer(nullptr, 0, 50, runAfterRebuild);
  fmain->xselect.click();
  EXPECT_EQ(caption, c.caption);
  EXPECT_EQ(tip, std::optional<std::string>(c.shown)) << "the tile's tip holds the title exactly";
  EXPECT_TRUE(sameRect(tipArea, titleRow)) << "the tip shows over the title row: " << describe(tipArea);
  EXPECT_EQ(static_cast<HWND>(lockChoice().target()), target.handle());
  wchar_t exeName[MAX_PATH]{};
  GetModuleFileNameW(nullptr, exeName, MAX_PATH);
  std::string folder = ui::narrow(exeName);
  folder.resize(folder.rfind('\\') + 1);
  EXPECT_EQ(fmain->Edit1.text(), std::string(c.shown) + " - [" + folder + "] ");
  EXPECT_FALSE(picker->visible());

  fmain->RB3.click();
  fmain->XiButton2.click();
  StartForm->LockKurzorClick();
  EXPECT_TRUE(pumpUntil([&] { return sameRect(currentClip(), RECT{300, 300, 700, 600}); })) << describe(currentClip());
  SetWindowPos(target.handle(), nullptr, 100, 150, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(pumpUntil(
      [&] {
        return sameRect(currentClip(), RECT{100, 150, 300, 250});
      },
      1000))
      << describe(currentClip());
}

INSTANTIATE_TEST_SUITE_P(Titles, PickedTitleTest,
                         ::testing::Values(PickedTitle{"Ascii", L"Picker chosen", " PICKER CHOSEN", "Picker chosen"},
                                           // Cyrillic and Chinese, a star, and an emoji from beyond the basic plane.
                                           PickedTitle{"ThreeScriptsAndAnEmoji",
                                                       L"Lock \u0446\u0435\u043B\u044C \u4E2D\u6587 \u2605 \U0001F600",
                                                       " LOCK \u0446\u0435\u043B\u044C \u4E2D\u6587 \u2605 \U0001F600",
                                                       "Lock \u0446\u0435\u043B\u044C \u4E2D\u6587 \u2605 \U0001F600"},
                                           // A lone surrogate: the system allows it in a title.
                                           PickedTitle{"LoneSurrogate",
                                                       L"a\xD800"
                                                       L"b",
                                                       " A\uFFFDB", "a\uFFFDb"}),
                         [](const ::testing::TestParamInfo<PickedTitle>& info) {
                           return std::string(info.param.name);
                         });

// The settings window's activation would close the picker as well; the
// tray press closes it first, before that window is even shown.
TEST_F(PickerTest, TheTrayPressClosesAnOpenPickerOfItsOwn) {
  open();
  std::optional<bool> settingsShown;
  watchSent = [&](const CWPSTRUCT& m) {
    if (m.hwnd == picker->handle() && m.message == WM_SHOWWINDOW && !m.wParam && !settingsShown)
      settingsShown = fmain->visible();
  };
  const ui::UniqueHook watch(SetWindowsHookExW(WH_CALLWNDPROC, runWatchSent, nullptr, GetCurrentThreadId()));
  ASSERT_TRUE(watch);
  PostMessageW(StartForm->handle(), kTrayCallbackMessage, 0, WM_LBUTTONDOWN);
  EXPECT_TRUE(pumpUntil([&] { return !picker->visible() && fmain->visible(); }));
  ASSERT_TRUE(settingsShown.has_value()) << "the picker was never hidden";
  EXPECT_FALSE(*settingsShown) << "the picker closed only when the settings window came";
  EXPECT_EQ(pickerState().PickMade, 0);
}

// The menu item opens the settings window without closing the picker: its
// activation does that alone.
TEST_F(PickerTest, TheSettingsWindowsActivationClosesAnOpenPickerOfItsOwn) {
  open();
  StartForm->Setcursorarea1Click();
  EXPECT_TRUE(pumpUntil([&] { return !picker->visible() && fmain->visible(); }));
  EXPECT_EQ(pickerState().PickMade, 0);
}

TEST(ProcessPath, TheImageNameOfThisProcess) {
  wchar_t exeName[MAX_PATH]{};
  GetModuleFileNameW(nullptr, exeName, MAX_PATH);
  const std::string exe = ui::narrow(exeName);
  EXPECT_EQ(ProcessExePath(GetCurrentProcessId()), exe);
  EXPECT_EQ(ProcessExePath(0x7FFFFFF0), "");
  EXPECT_EQ(WindowExePath(nullptr), "");
}

}  // namespace
