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
  void Shortcuts1Click();
  void Setcursorarea1Click();
  void MonitorDetails1Click();
  void VisittheZentarowebsite1Click();
  void aBOUT1Click();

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

  // Whether switching the lock on confines the pointer at once or only at
  // the timer's first tick; the benchmark compares the two.
  bool stepAtLockOn = true;
  // Whether a pointer seen outside the area by the mouse hook, and the
  // target window's moves and the change of the window in front, run the
  // step at once, or only the timer does; the benchmark compares the two.
  bool restoreOnHook = true;
  bool followWindowEvents = true;
  // Whether a step leaves an unchanged clip alone, or sets it at every step
  // as the lock did before; the benchmark compares the two.
  bool clipOnlyWhenChanged = true;

  // Clip calls the engine has made since start-up.
  std::size_t clipCalls() const noexcept { return clipCalls_; }
  // Window events the engine has received about its target since start-up.
  struct WindowEventCounts {
    std::size_t locationChanges = 0;
    std::size_t foregroundChanges = 0;
    std::size_t focusChanges = 0;
  };
  static WindowEventCounts windowEvents() noexcept;
  // Whether the engine listens for the target's window events now.
  bool followingTarget() const noexcept { return static_cast<bool>(targetEvents_.location); }
  HICON trayIcon() const noexcept { return TrayIconData.hIcon; }
  HICON lockedIcon() const noexcept { return lockedIcon_.get(); }
  HICON unlockedIcon() const noexcept { return ImgIkona.get(); }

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
  void setLocked(bool on);
  void showLockState();
  HICON iconOfLockState() const noexcept;
  void lockStep();
  void windowStep();
  bool targetInFront() const;
  void followTarget();
  void confine(const RECT& area);
  void freePointer();
  void releaseClip();
  void saveMainSettings();
  void clipToMonitor(std::size_t index);
  void readMonitors();

  ui::UniqueIcon ImgIkona;
  ui::UniqueIcon lockedIcon_;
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
  bool stepAgain_ = false;  // a step was asked for while one ran
  std::size_t clipCalls_ = 0;
  RECT screen_{};  // the virtual screen: the clip when the pointer is free
  // The target's window events: its own process's moves and foreground and
  // focus changes, or every process's foreground and focus changes when the
  // pointer is to go free while another window is in front.
  struct TargetEvents {
    DWORD process = 0;
    bool anyForeground = false;
    ui::UniqueWinEventHook location;
    ui::UniqueWinEventHook foreground;
    ui::UniqueWinEventHook focus;
  };
  TargetEvents targetEvents_;
  // Monitor 1 and monitor 2, read at start-up and whenever the display
  // changes, so a lock step asks the system nothing about them.
  struct KnownMonitor {
    bool present = false;
    RECT bounds{};
  };
  KnownMonitor monitors_[2];
};
