#pragma once
// The hidden main form: owner of the tray icon, its menu and the lock engine
// for the whole run. The tray icon is the program's only permanent way in;
// the engine keeps the pointer where the settings window says.

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <functional>
#include <string>

#include "app/TrayMessage.h"
#include "lock/LockEngine.h"
#include "lock/LockHost.h"
#include "lock/LockLogic.h"
#include "ui/Form.h"
#include "ui/Handles.h"
#include "ui/PopupMenu.h"
#include "ui/Timer.h"

// The shell's notification icon record in its first Unicode layout (152
// bytes in 32-bit), whose tip holds 64 UTF-16 units.
struct TrayIconRecord {
  DWORD cbSize;
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  char16_t szTip[64];
};

class TStartForm : public ui::Form, private lock::LockDisplay {
 public:
  TStartForm();
  ~TStartForm() override;

  void FormCreate();

 private:
  // First, so the lock's timer exists for the menu and Timer1.
  lock::LockEngine engine_;

 public:
  ui::PopupMenu popupA;
  ui::MenuItem& LockKurzor;
  ui::MenuItem& Shortcuts1;
  ui::MenuItem& loadAtStartUp;
  // "Lock at start-up": the lock goes on by itself once start-up is over.
  ui::MenuItem& LockAtStartUp;
  ui::MenuItem& Setcursorarea1;
  ui::MenuItem& programs;
  // "Only listed programs": with no listed program in front, the pointer
  // is free instead of held by the main choice.
  ui::MenuItem& listOnly;
  ui::MenuItem& MonitorDetails1;
  ui::MenuItem& N2;
  ui::MenuItem& VisittheZentarowebsite1;
  ui::MenuItem& aBOUT1;
  ui::MenuItem& N1;
  ui::MenuItem& Close1;
  ui::Timer& Timer1;  // the lock engine's step timer

  // The lock engine's switch, step and tip, under the menu's names.
  void LockKurzorClick() { engine_.toggle(); }
  void Timer1Timer() { engine_.timerStep(); }
  void Hintaj() { engine_.showTip(); }

  void StartLoadSettings();
  void loadAtStartUpClick();
  void LockAtStartUpClick();
  // Start-up is over (the first-run notice, if shown, has closed): with
  // "Lock at start-up" the lock goes on as soon as the tray icon is up too.
  void startUpDone();
  // Runs once, after "Lock at start-up", as soon as start-up is over and the
  // tray icon is up: the commands this start was given. Set before
  // startUpDone().
  void setWhenReady(std::function<void()> action) { whenReady_ = std::move(action); }
  void Shortcuts1Click();
  void Setcursorarea1Click();
  void programsClick();
  void listOnlyClick();
  void MonitorDetails1Click();
  void VisittheZentarowebsite1Click();
  void aBOUT1Click();
  void Close1Click();

  lock::LockEngine& engine() noexcept { return engine_; }
  const lock::LockEngine& engine() const noexcept { return engine_; }

  // A stand-in for Shell_NotifyIconW, set before FormCreate, so tests can
  // play a shell that is not ready yet; empty means the real system.
  using ShellNotifier = std::function<BOOL(DWORD action, NOTIFYICONDATAW* record)>;
  void setShellNotifier(ShellNotifier notifier) { shellNotifier_ = std::move(notifier); }
  void setTrayRetry(UINT intervalMs, int attempts) {
    trayRetry_.setInterval(intervalMs);
    trayRetries_ = attempts;
  }
  bool trayIconShown() const noexcept { return iconAdded_; }

  HICON trayIcon() const noexcept { return TrayIconData.hIcon; }
  HICON lockedIcon() const noexcept { return lockedIcon_.get(); }
  HICON unlockedIcon() const noexcept { return ImgIkona.get(); }

  bool locked() const noexcept { return engine_.locked(); }
  std::string tip() const { return lock::tipFieldText(TrayIconData.szTip); }
  // The last notice shown from the icon; empty before any.
  const std::string& lastNotice() const noexcept { return lastNotice_; }

 protected:
  bool formCloseQuery() override;
  void formClose() override;
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void showLocked(bool locked) override;
  void showTip(const std::string& text) override;
  void showNotice(const std::string& text) override;

  void MYNOTIFY(UINT mouseMessage);
  void showListState();
  void openSettingsWindow(bool closePicker);
  void addTrayIcon();
  bool addOrFindIcon();
  void retryTrayIcon();
  bool notifyShell(DWORD action);
  bool notifyShell(DWORD action, NOTIFYICONDATAW* record);
  HICON iconOfLockState() const noexcept;
  void finishStartUpIfReady();

  ui::UniqueIcon ImgIkona;
  ui::UniqueIcon lockedIcon_;
  TrayIconRecord TrayIconData{};
  ShellNotifier shellNotifier_;
  ui::Timer trayRetry_{1000, false};
  int trayRetries_ = 60;
  int trayRetriesLeft_ = 0;
  UINT taskbarCreated_ = 0;
  bool iconAdded_ = false;
  bool startUpOver_ = false;
  bool lockAtStartPending_ = false;
  std::function<void()> whenReady_;
  std::string lastNotice_;
};
