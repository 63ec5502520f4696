/*
 * Builds the about box and reads the version number it shows. The constructor lays out the fixed
 * texts, hides the frame parts it replaces and wires the buttons and links, but leaves the version
 * label empty. Activation then positions the window and fills that label from the version resource
 * of the program's own file. Clicks on the homepage or mail label both end in one shell call.
 */
#include "info/uabout.h"

#include <shellapi.h>

#include <vector>

#include "BuildConfig.h"
#include "assets/Resources.h"
#include "chrome/Colors.h"
#include "chrome/Styles.h"
#include "core/AppFolder.h"
#include "info/InfoText.h"
#include "ui/Screen.h"
#include "ui/WideText.h"

namespace {

constexpr COLORREF kTeal = RGB(0x00, 0x80, 0x80);
constexpr COLORREF kBlue = RGB(0x00, 0x00, 0xFF);
constexpr int kLogoSize = 32;

// The defaults give plain, left-aligned text; only the homepage and mail labels ask for the link
// style.
ui::LabelStyle arial(int pixelHeight, COLORREF colour, bool bold = false, ui::TextAlign align = ui::TextAlign::left,
                     bool link = false) {
  return {{"Arial", pixelHeight, bold, EASTEUROPE_CHARSET}, colour, align, link};
}

const ui::LabelStyle kSmallPrint{{}, ui::kBlack, ui::TextAlign::center, false};

// The shell's default action for the address, whatever program is
// registered for it; its answer is not examined: with none registered,
// nothing happens.
void openWithShell(const std::string& address) {
  ShellExecuteW(nullptr, nullptr, ui::wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

// Asks for the size of the version block, loads it, then looks up its root entry. Each failure,
// including a file without version information, returns an empty string. High words come first:
// 0x00010002 and 0x00030004 give 1.2.3.4.
std::string FileVersionText(const std::string& path) {
  const std::wstring file = ui::wide(path);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<char> block(size);
  if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data())) return {};
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The query copies nothing: `fixed` points into `block`, which must stay alive and unresized
  // until the text is built.
  if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || length < sizeof(*fixed))
    return {};
  return info::versionText(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
}

// The white body, framed by its own grey lines, takes the place of the
// frame's silver lines and grey body, which the about box does not show.
Tfabout::Tfabout()
    : ui::Form({.className = "Tfabout", .caption = "About", .clientWidth = 410, .clientHeight = 370}),
      frame(*this,
            {.caption = "   About", .header = {}, .headerPlace = chrome::HeaderPlace::none, .designedCloseLeft = 380}),
      TopPanel(frame.TopPanel),
      xClose(frame.xClose),
      RGPanel1(*this, {0, chrome::kCaptionHeight, 410, 344}),
      Image1(RGPanel1, 40, 53, kLogoSize, IDI_ZENTARO),
      LTISk1(RGPanel1, {100, 58, 199, 22}, "Zentaro", arial(19, ui::kBlack, true)),
      Label2(RGPanel1, {100, 110, 88, 15}, "Current Version: ", arial(12, ui::kBlack, false, ui::TextAlign::right)),
      Label3(RGPanel1, {209, 110, 0, 15}, "", arial(12, kTeal, true)),
      Label1(RGPanel1, {100, 138, 68, 15}, "Homepage: ", arial(12, ui::kBlack, false, ui::TextAlign::right)),
      LTISk3(RGPanel1, {209, 138, 90, 15}, ZENTARO_HOMEPAGE, arial(12, kBlue, false, ui::TextAlign::left, true)),
      Label4(RGPanel1, {100, 165, 0, 15}, "Support Email: ", arial(12, ui::kBlack)),
      Label5(RGPanel1, {210, 165, 0, 15}, ZENTARO_SUPPORT_MAIL, arial(12, kBlue, false, ui::TextAlign::left, true)),
      LTISk2(RGPanel1, {20, 306, 211, 13}, "Copyright (C) 2026 Halvane", kSmallPrint),
      xiOK(RGPanel1, {307, 300, 75, 25}, "Close", chrome::accentPlainStyle()) {
  for (ui::Panel* unused : {&frame.leftLine, &frame.rightLine, &frame.bottomLine, &frame.body})
    unused->setVisible(false);
  RGPanel1.setColor(chrome::kContent);
  RGPanel1.setFloatingPanel(chrome::TFloatingPanel::fpParent);
  const COLORREF edge = GetSysColor(COLOR_BTNSHADOW);
  RGPanel1.setEdgeLines({edge, edge, edge, edge});

  // Both buttons give the same modal result, so a caller cannot tell which one closed the box.
  xClose.setModalResult(ui::ModalResult::cancel);
  xiOK.setModalResult(ui::ModalResult::cancel);
  xiOK.setCancel(true);
  // Shown without its modal loop, the box still closes.
  xiOK.onClick = [this] { close(); };
  LTISk3.onClick = [this] { LTISk3Click(); };
  Label5.onClick = [this] { Label5Click(); };
}

// Centred by the first monitor's size alone, measured from the desktop's
// origin, wherever that monitor stands.
void Tfabout::formActivate() {
  frame.placeCloseButton();
  const std::vector<ui::Monitor> list = ui::monitors();
  if (!list.empty()) {
    // Each half is an integer division: a monitor 1920 pixels wide and a window 410 wide give 960
    // - 205 = 755. A window larger than the monitor gets a negative position.
    const int left = list[0].width() / 2 - width() / 2;
    const int top = list[0].height() / 2 - height() / 2;
    SetWindowPos(handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Read again at every activation; when no version can be read, the label is blank.
  Label3.setCaption(FileVersionText(ExePath()));
  Label2.setCaption("Current Version: ");
}

void Tfabout::LTISk3Click() { openWithShell(ZENTARO_HOMEPAGE); }

// The prefix joins the address as adjacent literals, so the macro must expand to a string literal.
void Tfabout::Label5Click() { openWithShell("mailto:" ZENTARO_SUPPORT_MAIL); }
