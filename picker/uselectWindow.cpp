#include "picker/uselectWindow.h"

#include <commctrl.h>

#include <cstring>

#include "chrome/Colors.h"
#include "chrome/Styles.h"
#include "settings/umain.h"
#include "ui/Application.h"
#include "ui/Bitmap.h"
#include "ui/Screen.h"

namespace {

constexpr int kClientWidth = 384;
constexpr int kClientHeight = 525;
constexpr int kBottomBarHeight = 39;  // and the frame's bottom line below it: 40
constexpr int kTileHeight = 150;
constexpr int kFarBelow = 100000;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRowColour = RGB(101, 104, 120);
constexpr COLORREF kSeparatorColour = RGB(228, 228, 228);
constexpr char kProgramManager[] = "Program Manager";

// Counts rebuilds, the running one included. A rebuild that finds the count
// moved after it let messages through has been overtaken (by another
// activation or by the picker's end): it stops before it touches a tile the
// newer one has destroyed. It lives outside the picker, so the check holds
// even once the picker is gone.
uint32_t RebuildCount = 0;

ui::Bounds at(int left, int top, int width, int height) { return {left, top, width, height}; }

ui::Panel& plainWhite(ui::Panel& panel) {
  panel.setColor(kWhite);
  return panel;
}

// The header of a 24-bit top-down picture, as the pixel tables keep it.
BITMAPINFO topDown24(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// A 24-bit top-down bitmap whose pixels the program can reach directly.
ui::UniqueBitmap makeDib(int width, int height, void** bits) {
  const BITMAPINFO info = topDown24(width, height);
  return ui::UniqueBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}

picker::Picture24 pictureOf(HBITMAP bitmap) {
  const SIZE size = ui::bitmapSize(bitmap);
  picker::Picture24 picture(size.cx, size.cy);
  if (picture.bytes.empty()) return picture;
  BITMAPINFO info = topDown24(size.cx, size.cy);
  ui::WindowDC screen(nullptr);
  GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(size.cy), picture.bytes.data(), &info, DIB_RGB_COLORS);
  return picture;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM) {
  TPickerState& state = pickerState();
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  char className[255]{};
  GetClassNameA(window, className, sizeof(className));
  char title[255]{};
  GetWindowTextA(window, title, sizeof(title));
  if (IsWindowVisible(window))
    picker::recordWindow(
        *state.WindowTable, state.WindowCount,
        {picker::textOrEmpty(className), handleText(window), std::to_string(processId), picker::textOrEmpty(title)});
  return TRUE;
}

void startEnumeration() {
  TPickerState& state = pickerState();
  state.WindowTable = std::make_unique<picker::arDAta>();
  state.WindowCount = 0;
  EnumWindows(CollectWindow, 0);
}

}  // namespace

TPickerState& pickerState() {
  static TPickerState state;
  return state;
}

std::string handleText(HWND window) { return std::to_string(ui::handleValue(window)); }

int PanelTextWidth(const ui::Panel& panel) {
  ui::WindowDC dc(panel.handle());
  ui::SelectedObject selectFont(dc.get(), panel.font());
  const std::string caption = panel.text();
  SIZE size{};
  GetTextExtentPoint32A(dc.get(), caption.c_str(), static_cast<int>(caption.size()), &size);
  return size.cx;
}

// The PrintWindow export is only looked for: where the system lacks it, the
// window's device context is not trusted either.
bool CaptureWindow(HWND window, picker::Picture24& picture) {
  const HMODULE user32 = GetModuleHandleA("user32.dll");
  if (!user32 || !GetProcAddress(user32, "PrintWindow")) return false;
  RECT r{};
  GetWindowRect(window, &r);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return false;
  void* bits = nullptr;
  ui::UniqueBitmap bitmap = makeDib(width, height, &bits);
  if (!bitmap) return false;
  ui::UniqueDC memory(CreateCompatibleDC(nullptr));
  bool copied = false;
  {
    ui::SelectedObject select(memory.get(), bitmap.get());
    ui::WindowDC source(window, ui::WindowDC::Area::whole);
    copied = source && StretchBlt(memory.get(), 0, 0, width, height, source.get(), 0, 0, width, height, SRCCOPY);
  }
  GdiFlush();
  picker::Picture24 copy(width, height);
  std::memcpy(copy.bytes.data(), bits, copy.bytes.size());
  picture = std::move(copy);
  return copied;
}

TTileImage::TTileImage(ui::Control& parent) : ui::Control(&parent) {
  setColor(kWhite);
  createOwnWindow("TImage", WS_CHILD | WS_VISIBLE, 0, {0, 0, 1, 1}, {});
}

void TTileImage::setPicture(const picker::Picture24& picture) {
  void* bits = nullptr;
  picture_.reset();
  pictureSize_ = {0, 0};
  if (!picture.bytes.empty()) {
    picture_ = makeDib(picture.width, picture.height, &bits);
    if (picture_) {
      std::memcpy(bits, picture.bytes.data(), picture.bytes.size());
      pictureSize_ = {picture.width, picture.height};
    }
  }
  invalidate();
}

void TTileImage::paint(HDC dc, const RECT& client) {
  ui::fillRect(dc, client, color());
  if (!picture_) return;
  ui::UniqueDC source(CreateCompatibleDC(dc));
  ui::SelectedObject select(source.get(), picture_.get());
  BitBlt(dc, (client.right - pictureSize_.cx) / 2, (client.bottom - pictureSize_.cy) / 2, pictureSize_.cx,
         pictureSize_.cy, source.get(), 0, 0, SRCCOPY);
}

LRESULT TTileImage::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETCURSOR:
      SetCursor(LoadCursor(nullptr, IDC_HAND));
      return TRUE;
    case WM_LBUTTONDOWN:
      down_ = true;
      SetCapture(handle());
      return 0;
    case WM_LBUTTONUP: {
      const bool wasDown = down_;
      down_ = false;
      ReleaseCapture();
      const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      RECT client{};
      GetClientRect(handle(), &client);
      if (wasDown && PtInRect(&client, p) && onClick) onClick();
      return 0;
    }
    case WM_CAPTURECHANGED:
      down_ = false;
      return 0;
    default:
      return ui::Control::handleMessage(message, wParam, lParam);
  }
}

TFselectWindow::TFselectWindow()
    : ui::Form({.className = "TFselectWindow",
                .caption = "Zentaro",
                .clientWidth = kClientWidth,
                .clientHeight = kClientHeight,
                .stayOnTop = true,
                .keyPreview = true}),
      frame(*this, {.header = "   Select window ",
                    .headerPlace = chrome::HeaderPlace::frame,
                    .bottomBar = true,
                    .designedCloseLeft = kClientWidth - chrome::kCloseButtonSize}),
      TopPanel(frame.TopPanel),
      xClose(frame.xClose),
      Panel1(*frame.header),
      Panel3(frame.body),
      Panel2(*frame.bottomBar),
      XiButton1(Panel2, at(15, 8, 46, 25), {}, chrome::accentBorderedStyle()),
      XiButton2(Panel2, at(291, 8, 75, 25), "Close", chrome::accentBorderedStyle()),
      Image1(ui::loadResourceBitmap("FALLBACK")),
      fallback_(pictureOf(Image1.get())) {
  Panel2.setBounds(at(0, 0, kClientWidth, kBottomBarHeight));
  plainWhite(Panel3);
  realign();
  XiButton1.setGlyph("INFOGLYPH");
  XiButton1.onClick = [this] { sbtextClick(); };
  XiButton2.onClick = [this] { XiButton1Click(); };
  xClose.onClick = [this] { xCloseClick(); };
  tips_.reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, handle(), nullptr,
                              GetModuleHandleA(nullptr), nullptr));
}

// A rebuild still running when the picker goes must not go on afterwards.
TFselectWindow::~TFselectWindow() {
  ++RebuildCount;
  destroyTiles();
}

// Key preview is on from construction: the picker sees Escape before any
// of its controls.
void TFselectWindow::FormCreate() {}

// The picker rebuilds once per opening: a message box of its own or a
// switch to another program and back does not start it again.
void TFselectWindow::formActivate() {
  if (activatedThisOpening_) return;
  activatedThisOpening_ = true;
  FormActivate();
}

void TFselectWindow::formClose() { activatedThisOpening_ = false; }

LRESULT TFselectWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) ++RebuildCount;
  if (message == WM_SHOWWINDOW && !wParam) activatedThisOpening_ = false;
  return ui::Form::handleMessage(message, wParam, lParam);
}

void TFselectWindow::FormActivate() {
  if (!handle()) return;
  // Bringing the picker forward may activate it again: that is this opening.
  activatedThisOpening_ = true;
  frame.placeCloseButton();
  BringWindowToTop(handle());
  TPickerState& state = pickerState();
  state.PickMade = 0;
  const std::vector<ui::Monitor> list = ui::monitors();
  const int monitorWidth = list.empty() ? ui::primaryScreenWidth() : list[0].width();
  const int monitorHeight = list.empty() ? ui::primaryScreenHeight() : list[0].height();
  const ui::Bounds b = bounds();
  const picker::Origin origin = picker::pickerOrigin(monitorWidth, monitorHeight, b.width, b.height);
  SetWindowPos(handle(), nullptr, origin.left, origin.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  state.PickedWindow = nullptr;
  if (!rebuild()) return;
  Panel2.setVisible(true);
  // The modal loop has not started yet: a close asked for while the list was
  // built (Escape, the cross) is dropped, and the picker waits for a choice.
  setModalResult(ui::ModalResult::none);
}

// False when a newer rebuild or the picker's end overtook this one.
bool TFselectWindow::rebuild() {
  const uint32_t generation = ++RebuildCount;
  TPickerState& state = pickerState();
  if (TileBox) destroyTiles();
  Panel2.setVisible(false);
  TileBox = std::make_unique<ui::ScrollBox>(Panel3);
  TileBox->setColor(kWhite);
  TileBox->setAlign(ui::Align::client);
  startEnumeration();
  state.TileNumber = 0;
  tiles_.clear();
  if (state.WindowCount == 0) return false;
  TileBox->setVisible(false);
  for (int32_t k = 0; k < state.WindowCount; ++k) {
    // One window that cannot be shown costs its own tile only.
    try {
      xadd();
      if (RebuildCount != generation) return false;
      picker::Picture24 thumbnail;
      HWND window = nullptr;
      const bool show = FillTile(k, thumbnail, window);
      if (RebuildCount != generation) return false;
      if (!show) {
        dropTile(k);
      } else if (TTile* t = tiles_[static_cast<std::size_t>(k)].get()) {
        t->image->setPicture(thumbnail);
        t->image->window = window;
      }
    } catch (...) {
      if (RebuildCount != generation) return false;
      dropTile(k);
      if (state.TileNumber <= k) state.TileNumber = k + 1;
    }
    ui::application().processMessages();
    if (RebuildCount != generation) return false;
  }
  TileBox->arrange();
  TileBox->setVisible(true);
  return true;
}

void TFselectWindow::destroyTiles() {
  for (const auto& t : tiles_)
    if (t && tips_) {
      TTTOOLINFOA tool{};
      tool.cbSize = TTTOOLINFOA_V1_SIZE;
      tool.hwnd = t->label->handle();
      tool.uId = reinterpret_cast<UINT_PTR>(t->label->handle());
      SendMessageA(tips_.get(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
  tiles_.clear();
  TileBox.reset();
  pickerState().WindowTable.reset();
}

void TFselectWindow::dropTile(int32_t k) {
  if (static_cast<std::size_t>(k) >= tiles_.size() || !tiles_[static_cast<std::size_t>(k)]) return;
  std::unique_ptr<TTile>& t = tiles_[static_cast<std::size_t>(k)];
  if (tips_) {
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = t->label->handle();
    tool.uId = reinterpret_cast<UINT_PTR>(t->label->handle());
    SendMessageA(tips_.get(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
  t.reset();
  if (TileBox) TileBox->arrange();
}

void TFselectWindow::addTitleTip(ui::Panel& label, const std::string& title) {
  if (!tips_) return;
  TTTOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V1_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = label.handle();
  tool.uId = reinterpret_cast<UINT_PTR>(label.handle());
  std::string text = title;
  tool.lpszText = text.data();
  SendMessageA(tips_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

// Tile N of the table's slot N. The tile is placed far below the others, so
// it joins the column at its end.
void TFselectWindow::xadd() {
  TPickerState& state = pickerState();
  const int32_t n = state.TileNumber;
  const picker::TWindowRecord& record = (*state.WindowTable)[static_cast<std::size_t>(n)];
  if (tiles_.size() <= static_cast<std::size_t>(n)) tiles_.resize(static_cast<std::size_t>(n) + 1);
  auto t = std::make_unique<TTile>();
  t->Tag = n;
  const int width = TileBox->clientSize().cx;
  t->panel = std::make_unique<ui::Panel>(*TileBox, at(0, kFarBelow, width, kTileHeight));
  plainWhite(*t->panel);

  t->crta = std::make_unique<ui::Panel>(*t->panel, at(0, 0, width, 1));
  t->crta->setColor(kSeparatorColour);
  t->crta->setBevel(ui::Bevel::raised);
  t->crta->setAlign(ui::Align::top);
  t->margin = std::make_unique<ui::Panel>(*t->panel, at(0, 0, width, 8));
  plainWhite(*t->margin).setAlign(ui::Align::bottom);
  t->holder = std::make_unique<ui::Panel>(*t->panel, at(0, 0, width, kTileHeight - 9));
  plainWhite(*t->holder).setAlign(ui::Align::client);

  t->image = std::make_unique<TTileImage>(*t->holder);
  t->image->setAlign(ui::Align::client);
  TTileImage* image = t->image.get();
  t->image->onClick = [this, image] { ImageClick(*image); };

  t->label = std::make_unique<ui::Panel>(*t->holder, at(0, 0, width, 13), picker::titleCaption(record.title), "TLabel");
  t->label->setColor(kRowColour);
  t->label->setTextColor(kWhite);
  t->label->setBold(true);
  t->label->setCaptionAlign(picker::titleLeftAligned(record.title) ? ui::TextAlign::left : ui::TextAlign::center);
  t->label->setAlign(ui::Align::top);
  addTitleTip(*t->label, record.title);

  const std::string path = WindowExePath(ui::windowOfValue(picker::HandleFromText(record.handle)));
  t->pathPanel = std::make_unique<ui::Panel>(*t->holder, at(0, 13, width, 18), path);
  plainWhite(*t->pathPanel).setTextColor(kRowColour);
  t->pathPanel->setAlign(ui::Align::top);
  t->pathPanel->setCaptionAlign(picker::pathLeftAligned(PanelTextWidth(*t->pathPanel), t->holder->width())
                                    ? ui::TextAlign::left
                                    : ui::TextAlign::center);
  tiles_[static_cast<std::size_t>(n)] = std::move(t);
  TileBox->arrange();
  // Counted before messages run: a rebuild they start numbers its own tiles.
  state.TileNumber = n + 1;
  ui::application().processMessages();
}

bool TFselectWindow::FillTile(int32_t k, picker::Picture24& thumbnail, HWND& window) {
  TPickerState& state = pickerState();
  const uint32_t generation = RebuildCount;
  const picker::TWindowRecord record = (*state.WindowTable)[static_cast<std::size_t>(k)];
  picker::Picture24 picture;
  // Whatever goes wrong while copying, the window is judged with the picture
  // it has by then.
  try {
    window = ui::windowOfValue(picker::HandleFromText(record.handle));
    ui::application().processMessages();
    if (RebuildCount != generation) return false;
    if (record.title != kProgramManager) CaptureWindow(window, picture);
    if (picker::isBlankPicture(picture)) picture = fallback_;
    ui::application().processMessages();
  } catch (...) {
  }
  if (RebuildCount != generation) return false;
  if (picker::skipWindow(record, picture.width, picture.height)) return false;
  const picker::PictureSize size = picker::thumbnailSize(picture.width, picture.height);
  thumbnail = picker::scaleNearest(picture, size.width, size.height);
  ui::application().processMessages();
  return true;
}

void TFselectWindow::ImageClick(TTileImage& image) {
  TPickerState& state = pickerState();
  state.PickedWindow = image.window;
  state.PickMade = 1;
  close();
}

void TFselectWindow::FormKeyPress(char key) {
  if (key == 27) close();
}

bool TFselectWindow::formKeyDown(WPARAM key) {
  if (key != VK_ESCAPE) return false;
  FormKeyPress(27);
  return true;
}

void TFselectWindow::sbtextClick() {
  MessageBeep(MB_ICONINFORMATION);
  MessageBoxA(handle(), picker::explanationText().c_str(), "Zentaro", MB_OK | MB_ICONINFORMATION);
}

void TFselectWindow::XiButton1Click() { close(); }

void TFselectWindow::xCloseClick() { close(); }

const TTile* TFselectWindow::tile(int32_t n) const {
  if (n < 0 || static_cast<std::size_t>(n) >= tiles_.size()) return nullptr;
  return tiles_[static_cast<std::size_t>(n)].get();
}

ui::Control* TFselectWindow::findComponent(const std::string& name) const {
  for (const auto& t : tiles_) {
    if (!t) continue;
    const std::string n = std::to_string(t->Tag);
    const std::pair<const char*, ui::Control*> named[] = {
        {"panel106", t->panel.get()},         {"crta106", t->crta.get()},   {"PanelImagej106", t->margin.get()},
        {"panelImage106", t->holder.get()},   {"image106", t->image.get()}, {"label110", t->label.get()},
        {"panelPath106", t->pathPanel.get()},
    };
    for (const auto& [prefix, control] : named)
      if (name == prefix + n) return control;
  }
  return nullptr;
}
