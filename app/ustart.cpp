#include "app/ustart.h"

#include <exception>
#include <utility>

#include "BuildConfig.h"
#include "app/Autostart.h"
#include "assets/Resources.h"
#include "core/AppFolder.h"
#include "core/Globals.h"
#include "hotkeys/uhot.h"
#include "info/uabout.h"
#include "info/udetail.h"
#include "lock/LockLogic.h"
#include "picker/uselectWindow.h"
#include "programs/uprograms.h"
#include "settings/SettingsStore.h"
#include "settings/umain.h"
#include "ui/Application.h"
#include "ui/Dpi.h"
#include "ui/Screen.h"
#include "ui/WideText.h"

namespace {

// The first Unicode layout of the record: 152 bytes in 32-bit, 168 in
// 64-bit, where the handles are 8 bytes wide and aligned. Every Windows
// version takes it, and its tip holds any program name.
constexpr DWORD kTrayRecordSize = NOTIFYICONDATAW_V1_SIZE;
static_assert(sizeof(TrayIconRecord) == kTrayRecordSize);
static_assert(sizeof(void*) == 8 || kTrayRecordSize == 152);

// The image drawn for the notification area's icon size at the display's
// scale, so the shell never has to shrink a larger one.
HICON loadTrayIcon(int resource, int dpi) {
  const int size = ui::systemMetric(SM_CXSMICON, dpi);
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource), IMAGE_ICON, size, size, 0));
}

}  // namespace

TStartForm::TStartForm()
    : ui::Form({.className = "TStartForm", .caption = "Zentaro", .clientWidth = 120, .clientHeight = 80}),
      engine_(lockState(), lockChoice(), programList(), *this),
      LockKurzor(popupA.add("Lock cursor", [this] { LockKurzorClick(); })),
      Shortcuts1(popupA.add("Shortcuts", [this] { Shortcuts1Click(); })),
      loadAtStartUp(popupA.add("Load at Startup", [this] { loadAtStartUpClick(); })),
      LockAtStartUp(popupA.add("Lock at start-up", [this] { LockAtStartUpClick(); })),
      Setcursorarea1(popupA.add("Set cursor lock area", [this] { Setcursorarea1Click(); })),
      programs(popupA.add("Programs...", [this] { programsClick(); })),
      listOnly(popupA.add("Only listed programs", [this] { listOnlyClick(); })),
      MonitorDetails1(popupA.add("Monitor details", [this] { MonitorDetails1Click(); })),
      N2(popupA.add("-")),
      VisittheZentarowebsite1(popupA.add("Visit the Zentaro website", [this] { VisittheZentarowebsite1Click(); })),
      aBOUT1(popupA.add("About", [this] { aBOUT1Click(); })),
      N1(popupA.add("-")),
      Close1(popupA.add("Exit", [this] { Close1Click(); })),
      Timer1(engine_.timer()),
      ImgIkona(loadTrayIcon(IDI_ZENTARO, dpi())),
      lockedIcon_(loadTrayIcon(IDI_ZENTARO_LOCKED, dpi())),
      taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {
  addMenu(popupA);
  trayRetry_.onTimer = [this] { retryTrayIcon(); };
  forms().lockEngine = &engine_;
  programList().setListener([this] { showListState(); });
  showListState();
}

// The icon goes first, then the engine with its hook (a member, after this
// body), as the program leaves.
TStartForm::~TStartForm() {
  if (TrayIconData.hWnd) notifyShell(NIM_DELETE);
  if (forms().lockEngine == &engine_) forms().lockEngine = nullptr;
  programList().setListener({});
}

void TStartForm::FormCreate() {
  StartLoadSettings();
  engine_.setArmed(true);
  lockChoice().setUserRect({0, ui::primaryScreenWidth(), 0, ui::primaryScreenHeight()});
  hide();
  AppFolder();
  addTrayIcon();
  engine_.start();
}

// The shell reads as many bytes as cbSize says, so the short record is a
// valid argument.
bool TStartForm::notifyShell(DWORD action) { return notifyShell(action, reinterpret_cast<NOTIFYICONDATAW*>(&TrayIconData)); }

bool TStartForm::notifyShell(DWORD action, NOTIFYICONDATAW* record) {
  return (shellNotifier_ ? shellNotifier_(action, record) : Shell_NotifyIconW(action, record)) != FALSE;
}

void TStartForm::addTrayIcon() {
  TrayIconData.cbSize = kTrayRecordSize;
  TrayIconData.hWnd = handle();
  TrayIconData.uID = 0;
  TrayIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  TrayIconData.uCallbackMessage = kTrayCallbackMessage;
  TrayIconData.hIcon = iconOfLockState();
  iconAdded_ = addOrFindIcon();
  trayRetriesLeft_ = trayRetries_;
  trayRetry_.setEnabled(!iconAdded_);
  finishStartUpIfReady();
}

// "TaskbarCreated" is a broadcast any program can send, not only a
// restarted taskbar: an add refused because our icon is still there is no
// failure, and the shell's taking a change to it says so.
bool TStartForm::addOrFindIcon() { return notifyShell(NIM_ADD) || notifyShell(NIM_MODIFY); }

// Without its icon the program has no way in, and at logon the Run value
// often starts us before the shell takes icons: a refused add is tried again
// once a second for a minute, and then the user is told once.
void TStartForm::retryTrayIcon() {
  if (!iconAdded_) iconAdded_ = addOrFindIcon();
  finishStartUpIfReady();
  if (iconAdded_ || --trayRetriesLeft_ > 0) {
    trayRetry_.setEnabled(!iconAdded_);
    return;
  }
  trayRetry_.setEnabled(false);
  ui::application().showError(
      "Zentaro cannot show its icon in the notification area, so its menu cannot be reached. Start Zentaro again "
      "once the taskbar is there.");
}

// The check mark of "Load at Startup" tells the truth about the Run value,
// whoever wrote or removed it since the last exit. A file that cannot be
// read leaves "Lock at start-up" off: the settings window reports the file.
void TStartForm::StartLoadSettings() {
  loadAtStartUp.setChecked(autostart::enabled());
  LockAtStartUp.setChecked(settings::mainSettings().readLockAtStart().value_or(false));
}

void TStartForm::LockAtStartUpClick() {
  LockAtStartUp.setChecked(!LockAtStartUp.checked());
  settings::mainSettings().lockAtStartChosen();
}

void TStartForm::startUpDone() {
  startUpOver_ = true;
  lockAtStartPending_ = LockAtStartUp.checked();
  finishStartUpIfReady();
}

// Without its icon the user could not see the lock nor switch it off, so the
// lock waits for the icon as well as for the end of start-up.
void TStartForm::finishStartUpIfReady() {
  if (!startUpOver_ || !iconAdded_) return;
  if (lockAtStartPending_) {
    lockAtStartPending_ = false;
    if (!engine_.locked()) LockKurzorClick();
  }
  if (whenReady_) std::exchange(whenReady_, nullptr)();
}

// The check mark changes only when the registry did.
void TStartForm::loadAtStartUpClick() {
  if (loadAtStartUp.checked())
    autostart::disable();
  else
    autostart::enable();
  loadAtStartUp.setChecked(!loadAtStartUp.checked());
}

void TStartForm::showTip(const std::string& text) {
  lock::writeTipField(TrayIconData.szTip, text);
  notifyShell(NIM_MODIFY);
}

// A balloon needs the longer record; the icon's own record stays the first
// layout, which every shell takes. A shell that shows no balloons refuses
// the change, and the notice is only lost, not the icon.
void TStartForm::showNotice(const std::string& text) {
  lastNotice_ = text;
  NOTIFYICONDATAW notice{};
  notice.cbSize = sizeof(notice);
  notice.hWnd = TrayIconData.hWnd;
  notice.uID = TrayIconData.uID;
  notice.uFlags = NIF_INFO;
  notice.dwInfoFlags = NIIF_INFO;
  const std::wstring body = ui::wide(text);
  const std::wstring title = L"Zentaro";
  body.copy(notice.szInfo, std::size(notice.szInfo) - 1);
  title.copy(notice.szInfoTitle, std::size(notice.szInfoTitle) - 1);
  notifyShell(NIM_MODIFY, &notice);
}

// The icon shows the lock's state; the tip keeps its own texts.
HICON TStartForm::iconOfLockState() const noexcept {
  return locked() && lockedIcon_ ? lockedIcon_.get() : ImgIkona.get();
}

void TStartForm::showLocked(bool locked) {
  LockKurzor.setChecked(locked);
  HICON wanted = iconOfLockState();
  if (TrayIconData.hIcon == wanted) return;
  TrayIconData.hIcon = wanted;
  if (iconAdded_) notifyShell(NIM_MODIFY);
}

void TStartForm::openSettingsWindow(bool closePicker) {
  Tfmain& settings = *forms().fmain;
  settings.Timer1.setEnabled(true);
  engine_.releaseClip();
  engine_.setArmed(false);
  if (TFselectWindow* picker = forms().FselectWindow; closePicker && picker && picker->visible()) picker->close();
  settings.show();
}

void TStartForm::Shortcuts1Click() {
  if (TFHOT* dialog = forms().FHOT) dialog->showModal();
}

void TStartForm::Setcursorarea1Click() { openSettingsWindow(false); }

void TStartForm::programsClick() {
  if (TfPrograms* window = forms().fPrograms) window->open();
}

// Kept in the file at once, as "Lock at start-up" is at exit: the switch
// changes what the lock does now.
void TStartForm::listOnlyClick() {
  lock::ProgramList& list = programList();
  if (!list.anyHolds()) return;
  list.setListOnly(!list.listOnly());
  try {
    settings::mainSettings().saveListOnly(list.listOnly());
  } catch (...) {
    ui::application().handleException();
  }
  if (engine_.locked()) engine_.step();
}

// Greyed while no row is on, since the switch would then do nothing.
void TStartForm::showListState() {
  const lock::ProgramList& list = programList();
  listOnly.setEnabled(list.anyHolds());
  listOnly.setChecked(list.listOnly());
}

void TStartForm::VisittheZentarowebsite1Click() {
  ShellExecuteW(nullptr, nullptr, ui::wide(ZENTARO_HOMEPAGE).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TStartForm::MonitorDetails1Click() { forms().fDetail->show(); }

// A second "About" while the box is open would start a second modal loop
// inside the first.
void TStartForm::aBOUT1Click() {
  if (!forms().fabout->visible()) forms().fabout->showModal();
}

void TStartForm::Close1Click() { close(); }

// A settings file that cannot be written is reported, but never keeps the
// user from leaving (or the system from logging off).
bool TStartForm::formCloseQuery() {
  try {
    settings::mainSettings().saveAtExit(lockChoice(), loadAtStartUp.checked(), LockAtStartUp.checked());
  } catch (...) {
    ui::application().handleException();
  }
  return true;
}

// The way out by the menu's Exit or "/exit"; log-off and shutdown end the
// session below.
void TStartForm::formClose() { engine_.stop(); }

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
  // A restarted shell has forgotten every icon: without this one the user
  // would have no way back in.
  if (message == taskbarCreated_ && taskbarCreated_) {
    addTrayIcon();
    return 0;
  }
  // The process may end as soon as this returns, before any destructor.
  if (message == WM_ENDSESSION && wParam) engine_.stop();
  return ui::Form::handleMessage(message, wParam, lParam);
}
