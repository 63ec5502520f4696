#pragma once
// The hidden main form: owner of the tray icon and its menu for the whole
// run. The program's only permanent way in is this icon.

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "ui/Form.h"
#include "ui/Handles.h"
#include "ui/PopupMenu.h"

// The tray icon's callback message.
inline constexpr UINT kTrayCallbackMessage = WM_USER + 1;

class TStartForm : public ui::Form {
 public:
  TStartForm();
  ~TStartForm() override;

  ui::PopupMenu popupA;
  ui::MenuItem& Close1;

  void Close1Click();
  void FormCreate() {}

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void MYNOTIFY(UINT mouseMessage);
  void addTrayIcon();

  ui::UniqueIcon ImgIkona;
  NOTIFYICONDATAA TrayIconData{};
};
