#include "app/ustart.h"

#include <exception>
#include <utility>

#include "BuildConfig.h"
#include "app/AppFolder.h"
#include "app/Autostart.h"
#include "app/Forms.h"
#include "app/LockLogic.h"
#include "app/LockState.h"
#include "app/MainSettings.h"
#include "app/WindowArea.h"
#include "assets/Resources.h"
#include "hotkeys/uhot.h"
#include "info/uabout.h"
#include "info/udetail.h"
#include "picker/uselectWindow.h"
#include "settings/SettingsLogic.h"
#include "settings/umain.h"
#include "ui/Application.h"
#include "ui/Errors.h"
#include "ui/IniFile.h"
#include "ui/ScopedFlag.h"
#include "ui/Screen.h"

namespace {

// The first layout of the record: 88 bytes in 32-bit, 104 in 64-bit, where
// the handles are 8 bytes wide and aligned.
constexpr DWORD kTrayRecordSize = NOTIFYICONDATAA_V1_SIZE;
static_assert(sizeof(TTrayIconData) == kTrayRecordSize);
static_assert(sizeof(void*) == 8 || kTrayRecordSize == 88);

// Asks the tray form for a lock step now rather than at the next tick.
constexpr UINT kStepNow = WM_APP + 0x40;

// What the mouse hook and the window events need of the engine, where they
// can read it without a call: the area the pointer was last confined to, and
// the form that runs the step.
struct ClipWatch {
  HWND owner = nullptr;
  bool armed = false;            // the pointer should stay inside `area`
  bool waitingForFront = false;  // free until the target is in front again
  bool posted = false;           // a step is on its way; one is enough
  RECT area{};
};
constinit ClipWatch watch;
constinit TStartForm::WindowEventCounts eventCounts;

// The pointer is free: nothing for the hook to watch.
void stopWatching() { watch.armed = watch.waitingForFront = false; }

void requestStep() {
  if (watch.posted || !watch.owner) return;
  watch.posted = true;
  PostMessageA(watch.owner, kStepNow, 0, 0);
}

// Sees every mouse event of the desktop and never swallows one. It notes
// whether the left button is down, and a pointer about to leave the lock
// area means someone cleared or changed the clip (a game, the secure
// desktop): the step is asked for at once instead of at the next tick. A
// click while the pointer waits for the target to come back to the front
// (it may be the click that brings it) asks for the step too. It runs for
// every event, so it allocates nothing and calls nothing but the next hook
// and one post. The system ignores the hook handle argument of
// CallNextHookEx.
LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallNextHookEx(nullptr, code, wParam, lParam);
  if (wParam == WM_LBUTTONDOWN) lockState().LeftButtonDown = true;
  if (wParam == WM_LBUTTONUP) {
    lockState().LeftButtonDown = false;
    if (watch.waitingForFront) requestStep();
  }
  if (code == HC_ACTION && watch.armed && !watch.posted) {
    const POINT at = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam)->pt;
    if (at.x < watch.area.left || at.x >= watch.area.right || at.y < watch.area.top || at.y >= watch.area.bottom)
      requestStep();
  }
  return result;
}

// Only the target's frame counts among its location changes: its carets and
// child windows move too.
void CALLBACK TargetEventProc(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD, DWORD) {
  if (event == EVENT_OBJECT_LOCATIONCHANGE) {
    if (object != OBJID_WINDOW || window != lockState().TargetWindow) return;
    ++eventCounts.locationChanges;
  } else if (event == EVENT_SYSTEM_FOREGROUND) {
    ++eventCounts.foregroundChanges;
  } else {
    ++eventCounts.focusChanges;
  }
  requestStep();
}

// DwmGetWindowAttribute, looked up once: where the system has no desktop
// window manager the window's own rectangle is all there is.
using DwmAttributeQuery = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
constexpr DWORD kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS

DwmAttributeQuery findDwmAttributeQuery() {
  const HMODULE dwm = LoadLibraryA("dwmapi.dll");
  return dwm ? reinterpret_cast<DwmAttributeQuery>(
                   reinterpret_cast<void*>(GetProcAddress(dwm, "DwmGetWindowAttribute")))
             : nullptr;
}

class SystemWindowRects final : public lock::WindowRectSource {
 public:
  explicit SystemWindowRects(HWND window) : window_(window) {}
  std::optional<lock::AreaRect> visibleFrame() const override {
    static const DwmAttributeQuery query = findDwmAttributeQuery();
    RECT r{};
    if (!query || FAILED(query(window_, kExtendedFrameBounds, &r, sizeof(r)))) return std::nullopt;
    return lock::AreaRect{r.left, r.top, r.right, r.bottom};
  }
  std::optional<lock::AreaRect> windowRect() const override {
    RECT r{};
    if (!GetWindowRect(window_, &r)) return std::nullopt;
    return lock::AreaRect{r.left, r.top, r.right, r.bottom};
  }

 private:
  HWND window_;
};

}  // namespace

TStartForm::TStartForm()
    : ui::Form({.className = "TStartForm", .caption = "Zentaro", .clientWidth = 120, .clientHeight = 80}),
      LockKurzor(popupA.add("Lock cursor", [this] { LockKurzorClick(); })),
      Shortcuts1(popupA.add("Shortcuts", [this] { Shortcuts1Click(); })),
      loadAtStartUp(popupA.add("Load at Startup", [this] { loadAtStartUpClick(); })),
      Setcursorarea1(popupA.add("Set cursor lock area", [this] { Setcursorarea1Click(); })),
      MonitorDetails1(popupA.add("Monitor details", [this] { MonitorDetails1Click(); })),
      N2(popupA.add("-")),
      VisittheZentarowebsite1(popupA.add("Visit the Zentaro website", [this] { VisittheZentarowebsite1Click(); })),
      aBOUT1(popupA.add("About", [this] { aBOUT1Click(); })),
      N1(popupA.add("-")),
      Close1(popupA.add("Exit", [this] { Close1Click(); })),
      ImgIkona(static_cast<HICON>(
          LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_ZENTARO), IMAGE_ICON, 32, 32, 0))),
      lockedIcon_(static_cast<HICON>(
          LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_ZENTARO_LOCKED), IMAGE_ICON, 32, 32, 0))),
      taskbarCreated_(RegisterWindowMessageA("TaskbarCreated")) {
  addMenu(popupA);
  Timer1.onTimer = [this] { Timer1Timer(); };
  trayRetry_.onTimer = [this] { retryTrayIcon(); };
}

// The icon goes first, then the hook (a member, removed after this body), as
// the program leaves.
TStartForm::~TStartForm() {
  if (iconAdded_) notifyShell(NIM_DELETE);
  if (watch.owner == handle()) watch = {};
}

TStartForm::WindowEventCounts TStartForm::windowEvents() noexcept { return eventCounts; }

void TStartForm::readMonitors() {
  for (std::size_t i = 0; i < std::size(monitors_); ++i)
    monitors_[i].present = ui::monitorBounds(i, monitors_[i].bounds);
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  screen_ = {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// A monitor that is gone (monitor 2 unplugged while locked to it) gets no
// clip and no complaint at every step.
void TStartForm::clipToMonitor(std::size_t index) {
  if (monitors_[index].present) confine(monitors_[index].bounds);
}

// The clip is set only when it differs from the area: the step runs eight
// times a second, and every clip call can reach the window in front as a
// mouse move, which has broken clicks in games. The system keeps only the
// part of an area that lies on the screen, so that part is what is compared,
// and what the mouse hook watches.
void TStartForm::confine(const RECT& area) {
  RECT wanted{};
  const bool onScreen = IntersectRect(&wanted, &area, &screen_) != FALSE;
  if (!onScreen) wanted = area;
  RECT current{};
  if (!clipOnlyWhenChanged || !GetClipCursor(&current) || !EqualRect(&current, &wanted)) {
    ClipCursor(&area);
    ++clipCalls_;
  }
  watch.area = wanted;
  watch.armed = restoreOnHook && onScreen;
  watch.waitingForFront = false;
}

// Frees the pointer within a step, unless it is free already.
void TStartForm::freePointer() {
  stopWatching();
  RECT current{};
  if (clipOnlyWhenChanged && GetClipCursor(&current) && EqualRect(&current, &screen_)) return;
  ClipCursor(nullptr);
  ++clipCalls_;
}

void TStartForm::releaseClip() {
  stopWatching();
  ClipCursor(nullptr);
  ++clipCalls_;
}

void TStartForm::FormCreate() {
  readMonitors();
  StartLoadSettings();
  lockState().EngineArmed = true;
  lockState().UserRect = {0, ui::primaryScreenWidth(), 0, ui::primaryScreenHeight()};
  hide();
  AppFolder();
  addTrayIcon();
  watch = {.owner = handle()};
  installMouseHook();
}

// Only mode 3's freeing of the pointer while the left button is held needs
// the hook, so the program tells the user and goes on without it.
void TStartForm::installMouseHook() {
  mouseHook_.reset(hookInstaller_ ? hookInstaller_(MouseHookProc)
                                  : SetWindowsHookExA(WH_MOUSE_LL, MouseHookProc, GetModuleHandleA(nullptr), 0));
  if (!mouseHook_)
    ui::application().showError("Cannot install the low-level mouse hook: " + ui::systemErrorText(GetLastError()));
}

// The shell reads as many bytes as cbSize says, so the short record is a
// valid argument.
bool TStartForm::notifyShell(DWORD action) {
  const auto record = reinterpret_cast<NOTIFYICONDATAA*>(&TrayIconData);
  return (shellNotifier_ ? shellNotifier_(action, record) : Shell_NotifyIconA(action, record)) != FALSE;
}

void TStartForm::addTrayIcon() {
  TrayIconData.cbSize = kTrayRecordSize;
  TrayIconData.hWnd = handle();
  TrayIconData.uID = 0;
  TrayIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  TrayIconData.uCallbackMessage = kTrayCallbackMessage;
  TrayIconData.hIcon = iconOfLockState();
  iconAdded_ = notifyShell(NIM_ADD);
  trayRetriesLeft_ = trayRetries_;
  trayRetry_.setEnabled(!iconAdded_);
}

// Without its icon the program has no way in, and at logon the Run value
// often starts us before the shell takes icons: a refused add is tried again
// once a second for a minute, and then the user is told once.
void TStartForm::retryTrayIcon() {
  if (!iconAdded_) iconAdded_ = notifyShell(NIM_ADD);
  if (iconAdded_ || --trayRetriesLeft_ > 0) {
    trayRetry_.setEnabled(!iconAdded_);
    return;
  }
  trayRetry_.setEnabled(false);
  ui::application().showError(
      "Zentaro cannot show its icon in the notification area, so its menu cannot be reached. Start Zentaro again "
      "once the taskbar is there.");
}

// The check mark tells the truth about the Run value, whoever wrote or
// removed it since the last exit.
void TStartForm::StartLoadSettings() { loadAtStartUp.setChecked(autostart::enabled()); }

// The check mark changes only when the registry did.
void TStartForm::loadAtStartUpClick() {
  if (loadAtStartUp.checked())
    autostart::disable();
  else
    autostart::enable();
  loadAtStartUp.setChecked(!loadAtStartUp.checked());
}

void TStartForm::writeTip(const std::string& text) {
  lock::writeTipField(TrayIconData.szTip, text);
  notifyShell(NIM_MODIFY);
}

// The icon shows the lock's state; the tip keeps its own texts.
HICON TStartForm::iconOfLockState() const noexcept {
  return locked() && lockedIcon_ ? lockedIcon_.get() : ImgIkona.get();
}

void TStartForm::showLockState() {
  HICON wanted = iconOfLockState();
  if (TrayIconData.hIcon == wanted) return;
  TrayIconData.hIcon = wanted;
  if (iconAdded_) notifyShell(NIM_MODIFY);
}

void TStartForm::setLocked(bool on) {
  LockKurzor.setChecked(on);
  showLockState();
}

void TStartForm::Hintaj() {
  if (const auto text = lock::tipText(lockState().LockMode, locked())) writeTip(*text);
}

void TStartForm::LockKurzorClick() {
  const auto mode = forms().fmain->checkedMode();
  if (!mode) {
    setLocked(false);
    releaseClip();
    followTarget();
    return;
  }
  if (locked()) {
    setLocked(false);
    releaseClip();
    writeTip(*lock::tipText(*mode, false));
  } else {
    writeTip(*lock::tipText(*mode, true));
    setLocked(true);
  }
  Timer1.setEnabled(locked());
  if (!locked()) releaseClip();
  // The pointer is confined the moment the lock goes on, not a tick later.
  if (locked() && stepAtLockOn) Timer1Timer();
  followTarget();
}

// Re-applies the area of the checked mode; a clip that someone else reset is
// back within one step, and in window mode the area follows the window.
void TStartForm::Timer1Timer() {
  lockStep();
  followTarget();
}

void TStartForm::lockStep() {
  Tfmain* settings = forms().fmain;
  if (!settings) return;
  if (stepping_) {
    stepAgain_ = true;
    return;
  }
  TLockState& state = lockState();
  if (!state.AreaConfirmed) {
    setLocked(false);
    Hintaj();
    settings->show();
  }
  if (settings->visible()) state.EngineArmed = false;
  if (!locked()) Timer1.setEnabled(false);
  // With the lock off nothing is clipped, also not by the step that runs
  // once at start-up.
  if (!state.EngineArmed || !locked()) {
    stopWatching();
    return;
  }
  const std::optional<int32_t> mode = settings->checkedMode();
  if (!mode) stopWatching();
  if (mode == 0) {
    const TUserRect& r = state.UserRect;
    confine(RECT{r.x1, r.y1, r.x2, r.y2});
  }
  if (mode == 1) clipToMonitor(0);
  if (mode == 2) clipToMonitor(1);
  if (mode == 3) {
    const ui::ScopedFlag stepping(stepping_);
    windowStep();
    // A move of the target reported while the step let messages through
    // would otherwise wait for the next tick.
    if (std::exchange(stepAgain_, false) && locked()) windowStep();
  }
}

// The target's own moves, and changes of the window in front, run the step
// at once. The events come only where the system sends them; the timer stays
// the safety net. A change of the window in front also moves the keyboard
// focus, and some systems (Wine) report only the focus. With "Only while it
// is in front" every process's changes count, since another program coming
// to the front must free the pointer.
void TStartForm::followTarget() {
  const TLockState& state = lockState();
  Tfmain* settings = forms().fmain;
  DWORD process = 0;
  if (followWindowEvents && locked() && settings && settings->checkedMode() == 3 && state.TargetWindow)
    GetWindowThreadProcessId(state.TargetWindow, &process);
  const bool anyForeground = process && settings->onlyInFront();
  if (process == targetEvents_.process && anyForeground == targetEvents_.anyForeground) return;
  targetEvents_.location.reset();
  targetEvents_.foreground.reset();
  targetEvents_.focus.reset();
  targetEvents_.process = process;
  targetEvents_.anyForeground = anyForeground;
  if (!process) return;
  targetEvents_.location.reset(SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr,
                                               TargetEventProc, process, 0, WINEVENT_OUTOFCONTEXT));
  const DWORD frontScope = anyForeground ? 0 : process;
  targetEvents_.foreground.reset(SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                                 TargetEventProc, frontScope, 0, WINEVENT_OUTOFCONTEXT));
  targetEvents_.focus.reset(SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, TargetEventProc,
                                            frontScope, 0, WINEVENT_OUTOFCONTEXT));
}

// The target counts as in front also when another window of its program is,
// such as one of its dialogs.
bool TStartForm::targetInFront() const {
  const HWND front = GetForegroundWindow();
  const HWND target = lockState().TargetWindow;
  if (!front) return false;
  if (front == target) return true;
  DWORD frontProcess = 0;
  DWORD targetProcess = 0;
  GetWindowThreadProcessId(front, &frontProcess);
  GetWindowThreadProcessId(target, &targetProcess);
  return frontProcess && frontProcess == targetProcess;
}

// While the left button is held anywhere the pointer is free, so the user
// can move or resize the window; the clip returns with its new rectangle.
// With "Only while it is in front" it is also free while another program's
// window is in front.
void TStartForm::windowStep() {
  TLockState& state = lockState();
  RECT area{};
  const std::optional<lock::AreaRect> known = state.TargetWindow && IsWindow(state.TargetWindow)
                                                  ? lock::lockAreaOf(SystemWindowRects(state.TargetWindow))
                                                  : std::nullopt;
  const bool gotRect = known.has_value();
  if (known) area = {known->left, known->top, known->right, known->bottom};
  ui::application().processMessages();
  const bool visible = gotRect && IsWindowVisible(state.TargetWindow);
  if (gotRect && visible) {
    const bool behind = forms().fmain->onlyInFront() && !targetInFront();
    if (state.LeftButtonDown || behind)
      freePointer();
    else
      confine(area);
    watch.waitingForFront = behind && restoreOnHook;
    return;
  }
  if (gotRect) releaseClip();
  Tfmain& settings = *forms().fmain;
  setLocked(false);
  settings.Edit1.setText("");
  settings.checkMode(std::nullopt);
  writeTip(lock::kNoSelectionTip);
  Timer1.setEnabled(false);
  ui::application().processMessages();
  releaseClip();
}

void TStartForm::openSettingsWindow(bool closePicker) {
  Tfmain& settings = *forms().fmain;
  settings.Timer1.setEnabled(true);
  releaseClip();
  lockState().EngineArmed = false;
  if (TFselectWindow* picker = forms().FselectWindow; closePicker && picker && picker->visible()) picker->close();
  settings.show();
}

void TStartForm::Shortcuts1Click() {
  if (TFHOT* dialog = forms().FHOT) dialog->showModal();
}

void TStartForm::Setcursorarea1Click() { openSettingsWindow(false); }

void TStartForm::VisittheZentarowebsite1Click() {
  ShellExecuteA(nullptr, nullptr, ZENTARO_HOMEPAGE, nullptr, nullptr, SW_SHOWNORMAL);
}

void TStartForm::MonitorDetails1Click() { forms().fDetail->show(); }

// A second "About" while the box is open would start a second modal loop
// inside the first.
void TStartForm::aBOUT1Click() {
  if (!forms().fabout->visible()) forms().fabout->showModal();
}

void TStartForm::Close1Click() { close(); }

void TStartForm::saveMainSettings() {
  const Tfmain& settings = *forms().fmain;
  ui::IniFile ini(AppFolder() + kMainSettingsFile);
  writeUserRect(ini, lockState().UserRect);
  ini.writeInteger("Config", "load", loadAtStartUp.checked() ? 1 : 0);
  const std::optional<int32_t> mode = settings.checkedMode();
  ini.writeInteger("Config", "start", settings::startValueFor(mode == 1, mode == 2));
  ini.updateFile();
}

// A settings file that cannot be written is reported, but never keeps the
// user from leaving (or the system from logging off).
bool TStartForm::formCloseQuery() {
  try {
    if (forms().fmain) saveMainSettings();
  } catch (...) {
    ui::application().handleException();
  }
  return true;
}

// The pointer position is read before anything else, so the menu opens where
// the click happened even if handling it takes a moment.
void TStartForm::MYNOTIFY(UINT mouseMessage) {
  POINT at{};
  GetCursorPos(&at);
  if (mouseMessage == WM_LBUTTONDOWN) openSettingsWindow(true);
  if (mouseMessage == WM_RBUTTONUP) popupA.popup(handle(), at);
}

LRESULT TStartForm::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kTrayCallbackMessage) {
    MYNOTIFY(static_cast<UINT>(lParam));
    return 0;
  }
  if (message == kStepNow) {
    watch.posted = false;
    if (locked()) Timer1Timer();
    return 0;
  }
  if (message == WM_DISPLAYCHANGE) readMonitors();
  // A restarted shell has forgotten every icon: without this one the user
  // would have no way back in.
  if (message == taskbarCreated_ && taskbarCreated_) {
    addTrayIcon();
    return 0;
  }
  return ui::Form::handleMessage(message, wParam, lParam);
}
