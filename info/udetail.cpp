#include "info/udetail.h"

#include <cstddef>

#include "chrome/Colors.h"
#include "chrome/Styles.h"
#include "ui/Screen.h"
#include "ui/WideText.h"

namespace {

constexpr int kDesignedLeft = 427;
constexpr int kDesignedTop = 98;
constexpr int kMemoMargin = 8;

// The display-device record is read up to and including its state flags.
constexpr DWORD kDisplayDeviceRecordSize = 328;
static_assert(offsetof(DISPLAY_DEVICEW, DeviceID) == kDisplayDeviceRecordSize);
// Asks for the device interface name rather than the adapter's.
constexpr DWORD kDeviceInterfaceName = 0x1;

// A fixed-size character field of a system record, by the one rule for such
// fields: up to its first zero, or whole when it has none.
template <std::size_t N>
std::string fieldText(const wchar_t (&field)[N]) {
  const std::string text = ui::narrow(std::wstring_view(field, N));
  return info::fieldText(text.data(), text.size());
}

ui::Bounds memoPlace(const ui::Control& body) {
  const SIZE size = body.designedClientSize();
  return {kMemoMargin, 0, size.cx - kMemoMargin, size.cy};
}

}  // namespace

info::DisplaySystem systemDisplays() {
  return {[](unsigned index) -> std::optional<info::DisplayDevice> {
            // The whole record is passed, so a system that writes past the
            // size it was told cannot overrun anything.
            DISPLAY_DEVICEW device{};
            device.cb = kDisplayDeviceRecordSize;
            if (!EnumDisplayDevicesW(nullptr, index, &device, kDeviceInterfaceName)) return std::nullopt;
            return info::DisplayDevice{fieldText(device.DeviceName), fieldText(device.DeviceString), device.StateFlags};
          },
          [](const std::string& deviceName) -> std::optional<info::DisplayMode> {
            DEVMODEW mode{};
            mode.dmSize = sizeof(mode);
            mode.dmDriverExtra = 0;
            if (!EnumDisplaySettingsW(ui::wide(deviceName).c_str(), ENUM_CURRENT_SETTINGS, &mode)) return std::nullopt;
            return info::DisplayMode{static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight),
                                     static_cast<int>(mode.dmBitsPerPel)};
          }};
}

// bt102 is made first so that it is first in the tab order; it sits off
// screen and only holds the focus, so Escape reaches the cancel buttons.
TfDetail::TfDetail()
    : ui::Form({.className = "TfDetail",
                .caption = "Zentaro - Monitor Details",
                .clientWidth = 600,
                .clientHeight = 452,
                .keyPreview = true}),
      bt102(*this, {-108, 8, 75, 25}, "bt102"),
      frame(*this, {.header = "  Monitor details",
                    .headerPlace = chrome::HeaderPlace::frame,
                    .headerBottomLine = false,
                    .bottomBar = true,
                    .designedCloseLeft = 570}),
      xClose(frame.xClose),
      Panel3(*frame.header),
      Memodisplay(frame.body, memoPlace(frame.body),
                  {.readOnly = true, .border = false, .verticalScrollBar = true, .color = chrome::kContent}),
      Panel8(*frame.bottomBar),
      XiButton2(Panel8, {507, 8, 75, 25}, "Close", chrome::accentPlainStyle()) {
  frame.body.setColor(chrome::kContent);
  bt102.setCancel(true);
  xClose.onClick = [this] { xCloseClick(); };
  XiButton2.onClick = [this] { XiButton2Click(); };
  SetWindowPos(handle(), nullptr, scale(kDesignedLeft), scale(kDesignedTop), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Our choice: the box is emptied first, so a listing never follows an older
// one and reopening the window shows each device once.
void TfDetail::formActivate() {
  frame.placeCloseButton();
  Memodisplay.clear();
  Memodisplay.addLines(info::monitorListing(ui::monitors().size(), systemDisplays()));
}

void TfDetail::xCloseClick() { close(); }

void TfDetail::XiButton2Click() { close(); }

// The text box keeps Escape for itself: with the focus in it, the key closes
// nothing.
bool TfDetail::formKeyDown(WPARAM key) { return key == VK_ESCAPE && Memodisplay.focused(); }

// Focus comes back where the user left it, or, the first time, to bt102.
// The system gives it to the window itself while activating it, so it is
// set after the default handling.
LRESULT TfDetail::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SHOWWINDOW) activation_.activates(message, wParam, lParam);
  if (message != WM_ACTIVATE) return ui::Form::handleMessage(message, wParam, lParam);

  const bool anew = activation_.activates(message, wParam, lParam);
  if (LOWORD(wParam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus && IsChild(handle(), focus)) lastFocus_ = focus;
    return defaultHandling(message, wParam, lParam);
  }
  if (anew) formActivate();
  const LRESULT result = defaultHandling(message, wParam, lParam);
  SetFocus(lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : bt102.handle());
  return result;
}
