#include "app/ustart.h"

#include "assets/Resources.h"
#include "ui/Application.h"

namespace {
// The first, ANSI layout of the notification icon record.
constexpr DWORD kTrayRecordSize = 88;
static_assert(NOTIFYICONDATAA_V1_SIZE == kTrayRecordSize);
}  // namespace

TStartForm::TStartForm()
    : ui::Form({.className = "TStartForm", .caption = "Zentaro", .clientWidth = 120, .clientHeight = 80}),
      Close1(popupA.add("Exit", [this] { Close1Click(); })),
      ImgIkona(static_cast<HICON>(
          LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_ZENTARO), IMAGE_ICON, 32, 32, 0))) {
  addMenu(popupA);
  hide();
  addTrayIcon();
}

TStartForm::~TStartForm() { Shell_NotifyIconA(NIM_DELETE, &TrayIconData); }

void TStartForm::addTrayIcon() {
  TrayIconData.cbSize = kTrayRecordSize;
  TrayIconData.hWnd = handle();
  TrayIconData.uID = 0;
  TrayIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  TrayIconData.uCallbackMessage = kTrayCallbackMessage;
  TrayIconData.hIcon = ImgIkona.get();
  Shell_NotifyIconA(NIM_ADD, &TrayIconData);
}

void TStartForm::Close1Click() { close(); }

// The pointer position is read before anything else, so the menu opens where
// the click happened even if handling it takes a moment.
void TStartForm::MYNOTIFY(UINT mouseMessage) {
  POINT at{};
  GetCursorPos(&at);
  if (mouseMessage == WM_RBUTTONUP) popupA.popup(handle(), at);
}

LRESULT TStartForm::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kTrayCallbackMessage) {
    MYNOTIFY(static_cast<UINT>(lParam));
    return 0;
  }
  return ui::Form::handleMessage(message, wParam, lParam);
}
