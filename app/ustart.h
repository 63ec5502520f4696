#pragma once
// The hidden main form: owner of the tray icon, its menu, the low-level mouse
// hook and the lock engine's timer for the whole run. The tray icon is the
// program's only permanent way in.

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <functional>
#include <string>

#include "app/TrayMessage.h"
#include "ui/Form.h"
#include "ui/Handles.h"
#include "ui/PopupMenu.h"
#include "ui/Timer.h"


// The shell's notification icon record in its first ANSI layout (88 bytes in
// 32-bit), whose tip holds 64 bytes.
struct TTrayIconData {
  DWORD cbSize;
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  CHAR szTip[64];
};

class TStartForm : public ui::Form {
 public:
  TStartForm();
  ~TStartForm() override;

  void FormCreate();

  ui::PopupMenu popupA;
  ui::MenuItem& LockKurzor;
  ui::MenuItem& Shortcuts1;
  ui::MenuItem& loadAtStartUp;
  ui::MenuItem& Setcursorarea1;
  ui::MenuItem& MonitorDetails1;
  ui::MenuItem& N2;
  ui::MenuItem& VisittheZentarowebsite1;
  ui::MenuItem& aBOUT1;
  ui::MenuItem& N1;
  ui::MenuItem& Close1;
  ui::Timer Timer1{125, true};

  // The lock engine.
  void LockKurzorClick();
  void Timer1Timer();
  void Hintaj();

  void StartLoadSettings();
  void loadAtStartUpClick();
  void Setcursorarea1Click();
  void VisittheZentarowebsite1Click();

  // Stand-ins for Shell_NotifyIconA and the hook's installation, set before
  // FormCreate, so tests can play a shell that is not ready yet or a system
  // that refuses the hook; empty means the real system.
  using ShellNotifier = std::function<BOOL(DWORD action, NOTIFYICONDATAA* record)>;
  using HookInstaller = std::function<HHOOK(HOOKPROC procedure)>;
  void setShellNotifier(ShellNotifier notifier) { shellNotifier_ = std::move(notifier); }
  void setHookInstaller(HookInstaller installer) { hookInstaller_ = std::move(installer); }
  void setTrayRetry(UINT intervalMs, int attempts) {
    trayRetry_.setInterval(intervalMs);
    trayRetries_ = attempts;
  }
  bool trayIconShown() const noexcept { return iconAdded_; }
  bool mouseHookInstalled() const noexcept { return static_cast<bool>(mouseHook_); }
  void Close1Click();

  bool locked() const noexcept { return LockKurzor.checked(); }
  std::string tip() const { return TrayIconData.szTip; }

 protected:
  bool formCloseQuery() override;
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void MYNOTIFY(UINT mouseMessage);
  void openSettingsWindow(bool closePicker);
  void addTrayIcon();
  void retryTrayIcon();
  void installMouseHook();
  void writeTip(const std::string& text);
  void windowStep();
  void saveMainSettings();
  void clipToMonitor(std::size_t index);
  void readMonitors();

  ui::UniqueIcon ImgIkona;
  bool notifyShell(DWORD action);

  TTrayIconData TrayIconData{};
  ShellNotifier shellNotifier_;
  HookInstaller hookInstaller_;
  ui::Timer trayRetry_{1000, false};
  int trayRetries_ = 60;
  int trayRetriesLeft_ = 0;
  ui::UniqueHook mouseHook_;
  UINT taskbarCreated_ = 0;
  bool iconAdded_ = false;
  bool stepping_ = false;
  // Monitor 1 and monitor 2, read at start-up and whenever the display
  // changes, so a lock step asks the system nothing about them.
  struct KnownMonitor {
    bool present = false;
    RECT bounds{};
  };
  KnownMonitor monitors_[2];
};
