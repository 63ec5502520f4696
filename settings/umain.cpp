#include "settings/umain.h"

// psapi.h needs windows.h first.
#include <psapi.h>

#include <string>

#include "app/AppFolder.h"
#include "app/Forms.h"
#include "app/LockLogic.h"
#include "app/LockState.h"
#include "app/MainSettings.h"
#include "app/ustart.h"
#include "chrome/Colors.h"
#include "chrome/Styles.h"
#include "picker/uselectWindow.h"
#include "settings/PendingGrab.h"
#include "settings/SettingsLogic.h"
#include "settings/ugrab.h"
#include "ui/Application.h"
#include "ui/IniFile.h"
#include "ui/Screen.h"

namespace {

constexpr int16_t kMaxPosition = 32767;
constexpr int kOffScreenTop = -1500;

ui::Bounds at(int left, int top, int width, int height) { return {left, top, width, height}; }

ui::Panel& separator(ui::Panel& panel) {
  panel.setColor(chrome::kSeparator);
  return panel;
}

std::vector<settings::MonitorSize> monitorSizes() {
  std::vector<settings::MonitorSize> sizes;
  for (const ui::Monitor& m : ui::monitors()) sizes.push_back({m.width(), m.height()});
  return sizes;
}

}  // namespace

Tfmain::Tfmain()
    : ui::Form({.className = "Tfmain",
                .caption = "   Zentaro",
                .clientWidth = 567,
                .clientHeight = 394,
                .stayOnTop = true,
                .centred = true}),
      frame(*this,
            {.header = "   Set cursor lock area", .headerPlace = chrome::HeaderPlace::body, .designedCloseLeft = 538}),
      TopPanel(frame.TopPanel),
      xClose(frame.xClose),
      Panel2(*frame.header),
      RB0(frame.body, at(56, 51, 113, 17), "User defined "),
      Label2(frame.body, 266, 53, "Left", ui::TextAlign::right),
      e1(frame.body, at(290, 49, 41, 21), "100", {.readOnly = true}),
      ud1(frame.body, e1, 0, kMaxPosition, 100),
      Label3(frame.body, 378, 53, "Right", ui::TextAlign::right),
      e2(frame.body, at(410, 49, 41, 21), "100", {.readOnly = true}),
      UD2(frame.body, e2, 0, kMaxPosition, 100),
      Label4(frame.body, 266, 101, "Top", ui::TextAlign::right),
      e3(frame.body, at(290, 97, 41, 21), "100", {.readOnly = true}),
      UD3(frame.body, e3, 0, kMaxPosition, 100),
      Label5(frame.body, 370, 101, "Bottom", ui::TextAlign::right),
      e4(frame.body, at(410, 97, 41, 21), "100", {.readOnly = true}),
      UD4(frame.body, e4, 0, kMaxPosition, 100),
      XiButton3(frame.body, at(56, 95, 75, 25), "Set area", chrome::flatStyle(chrome::FlatVariant::settings)),
      Panel7(frame.body, at(18, 147, 529, 1)),
      RB1(frame.body, at(56, 176, 97, 17), "Monitor 1"),
      RB2(frame.body, at(168, 176, 97, 17), "Monitor 2"),
      Panel9(frame.body, at(19, 218, 529, 1)),
      RB3(frame.body, at(56, 252, 161, 17), "Windows application"),
      Edit1(frame.body, at(216, 251, 305, 19), "", {.readOnly = true, .flat = true}),
      xselect(frame.body, at(56, 292, 121, 25), "Select application", chrome::flatStyle(chrome::FlatVariant::settings)),
      cbFront(frame.body, at(216, 296, 200, 17), "Only while it is in front"),
      XiButton2(frame.body, at(467, 331, 75, 25), "OK", chrome::accentPlainStyle()) {
  separator(Panel7);
  separator(Panel9);
  xClose.onClick = [this] { xCloseClick(); };
  RB0.onClick = [this] { RB0Click(); };
  RB1.onClick = [this] { RB1Click(); };
  RB2.onClick = [this] { RB2Click(); };
  RB3.onClick = [this] { RB3Click(); };
  ud1.onClick = [this](ui::UpDownDirection) { ud1Click(); };
  UD2.onClick = [this](ui::UpDownDirection) { UD2Click(); };
  UD3.onClick = [this](ui::UpDownDirection) { UD3Click(); };
  UD4.onClick = [this](ui::UpDownDirection) { UD4Click(); };
  e1.onKeyPress = [](char c) { return c == '\b' || (c >= '0' && c <= '9'); };
  XiButton3.onClick = [this] { XiButton1Click(); };
  XiButton3.setCancel(true);
  xselect.onClick = [this] { xselectClick(); };
  xselect.setCancel(true);
  XiButton2.onClick = [this] { XiButton2Click(); };
  Timer1.onTimer = [this] { Timer1Timer(); };
}

// Confirms the stored settings at once, so the lock engine is armed before
// the user ever sees this window. One report is enough if the file cannot be
// written: the OK step writes the same file again.
void Tfmain::FormCreate() {
  forms().StartForm->Hintaj();
  try {
    loadStoredSettings();
  } catch (...) {
    ui::application().handleException();
    reportSaveErrors_ = false;
    settingsFileReported_ = true;
  }
  XiButton2Click();
  reportSaveErrors_ = true;
}

void Tfmain::loadStoredSettings() {
  ui::IniFile ini(AppFolder() + kMainSettingsFile);
  ud1.setPosition(settings::toPosition(ini.readInteger("Xy", "x1", 0)));
  UD2.setPosition(settings::toPosition(ini.readInteger("Xy", "x2", ui::primaryScreenWidth())));
  UD3.setPosition(settings::toPosition(ini.readInteger("Xy", "y1", 0)));
  UD4.setPosition(settings::toPosition(ini.readInteger("Xy", "y2", ui::primaryScreenHeight())));
  takePositionsAsUserRect();
  cbFront.setChecked(ini.readInteger("Config", "front", 0) == 1);
  lockState().LockMode = ini.readInteger("Config", "start", 1);
  switch (settings::boxForStart(lockState().LockMode, ui::monitors().size())) {
    case settings::ModeBox::RB0:
      RB0.setChecked(true);
      break;
    case settings::ModeBox::RB1:
      RB1.setChecked(true);
      break;
    case settings::ModeBox::RB2:
      RB2.setChecked(true);
      break;
    default:
      break;
  }
  ini.updateFile();
}

void Tfmain::takePositionsAsUserRect() {
  lockState().UserRect = {ud1.position(), UD2.position(), UD3.position(), UD4.position()};
}

// A window of this thread is one of the program's; one of another program
// may come as null.
bool Tfmain::isProgramWindow(HWND window) {
  return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

// The activation steps run when this window becomes the program's active
// window: on showing, or coming back from another window of the program
// (the overlay, the picker, the tray menu). Coming back from another program
// changes nothing here, so the fields keep what the user drew or typed.
// A hidden window can stay the system's active one (Wine keeps it when the
// window it handed activation to refuses it); showing it again then brings
// no activation message, so the steps are posted to run once it is shown.
LRESULT Tfmain::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SHOWWINDOW) {
    if (!wParam)
      programActive_ = false;
    else if (GetActiveWindow() == handle())
      PostMessageA(handle(), kShownWhileActive, 0, 0);
  }
  if (message == kShownWhileActive) {
    if (visible() && !programActive_) {
      programActive_ = true;
      formActivate();
    }
    return 0;
  }
  if (message == WM_ACTIVATE) {
    const HWND other = reinterpret_cast<HWND>(lParam);
    if (LOWORD(wParam) == WA_INACTIVE) {
      if (isProgramWindow(other)) programActive_ = false;
    } else if (programActive_) {
      return defaultHandling(message, wParam, lParam);
    } else {
      programActive_ = true;
    }
  }
  return ui::Form::handleMessage(message, wParam, lParam);
}

void Tfmain::formActivate() {
  frame.placeCloseButton();
  if (TFselectWindow* picker = forms().FselectWindow; picker && picker->visible()) picker->close();
  if (visible()) BringWindowToTop(handle());
  TLockState& state = lockState();
  state.AreaConfirmed = false;
  e1.setText(std::to_string(state.UserRect.x1));
  e2.setText(std::to_string(state.UserRect.x2));
  e3.setText(std::to_string(state.UserRect.y1));
  e4.setText(std::to_string(state.UserRect.y2));
  Timer1.setEnabled(true);
  state.EngineArmed = false;
  const std::vector<settings::MonitorSize> sizes = monitorSizes();
  RB1.setVisible(!sizes.empty());
  RB2.setVisible(sizes.size() >= 2);
  ClipCursor(nullptr);
  SetFocus(handle());
  const settings::MonitorSize extent = settings::monitorsExtent(sizes);
  pendingGrab().TotalMonitorWidth = extent.width;
  pendingGrab().MaxMonitorHeight = extent.height;
}

void Tfmain::selectBox(chrome::TBitCheckBox& box) {
  lockState().AreaConfirmed = false;
  for (chrome::TBitCheckBox* b : {&RB0, &RB1, &RB2, &RB3}) b->setChecked(b == &box);
}

void Tfmain::RB0Click() { selectBox(RB0); }
void Tfmain::RB1Click() { selectBox(RB1); }
void Tfmain::RB2Click() { selectBox(RB2); }
void Tfmain::RB3Click() { selectBox(RB3); }

// With "User defined " checked an arrow moves the rectangle at once; in the
// other modes it only changes the field.
void Tfmain::ud1Click() {
  if (RB0.checked()) lockState().UserRect.x1 = ud1.position();
}
void Tfmain::UD2Click() {
  if (RB0.checked()) lockState().UserRect.x2 = UD2.position();
}
void Tfmain::UD3Click() {
  if (RB0.checked()) lockState().UserRect.y1 = UD3.position();
}
void Tfmain::UD4Click() {
  if (RB0.checked()) lockState().UserRect.y2 = UD4.position();
}

void Tfmain::XiButton2Click() {
  TLockState& state = lockState();
  state.AreaConfirmed = true;
  if (const auto mode = lock::modeOfBoxes(RB0.checked(), RB1.checked(), RB2.checked(), RB3.checked()))
    state.LockMode = *mode;
  if (RB0.checked()) {
    TPendingGrab& grab = pendingGrab();
    if (grab.AreaGrabbed)
      state.UserRect = {grab.GrabRect.left, grab.GrabRect.right, grab.GrabRect.top, grab.GrabRect.bottom};
    else
      takePositionsAsUserRect();
    grab.AreaGrabbed = false;
  }
  close();
}

void Tfmain::xCloseClick() { close(); }

bool Tfmain::formCloseQuery() {
  forms().StartForm->Hintaj();
  Timer1.setEnabled(false);
  lockState().EngineArmed = true;
  return true;
}

// A settings file that cannot be written is reported; the window still
// closes, so the user is never trapped in it.
void Tfmain::formClose() {
  try {
    saveSettings();
  } catch (...) {
    if (reportSaveErrors_) ui::application().handleException();
  }
}

void Tfmain::saveSettings() {
  ui::IniFile ini(AppFolder() + kMainSettingsFile);
  writeUserRect(ini, lockState().UserRect);
  ini.writeInteger("Config", "start", settings::startValueFor(RB1.checked(), RB2.checked()));
  // A file that never had the option stays as it was while the option is off.
  if (cbFront.checked() || ini.valueExists("Config", "front"))
    ini.writeInteger("Config", "front", cbFront.checked() ? 1 : 0);
  ini.updateFile();
}

// The lock engine applies nothing while this window is visible; this keeps
// the pointer free even against a clip someone else applied meanwhile.
void Tfmain::Timer1Timer() {
  if (visible()) ClipCursor(nullptr);
}

ui::UniqueBitmap Tfmain::GrabScreen() {
  return captureDesktop(pendingGrab().TotalMonitorWidth, ui::primaryScreenHeight());
}

void Tfmain::XiButton1Click() {
  const int formerTop = top();
  ui::application().processMessages();
  setTop(kOffScreenTop);
  ui::UniqueBitmap DesktopImage = GrabScreen();
  TfGrab& overlay = *forms().fGrab;
  overlay.setDesktopImage(DesktopImage.get());
  overlay.showModal();
  setTop(formerTop);
  DesktopImage.reset();
  const TGrabRect& grab = pendingGrab().GrabRect;
  e1.setText(std::to_string(grab.left));
  e2.setText(std::to_string(grab.right));
  e3.setText(std::to_string(grab.top));
  e4.setText(std::to_string(grab.bottom));
}

void Tfmain::xselectClick() {
  forms().FselectWindow->showModal();
  const TPickerState& picked = pickerState();
  applyPickedWindow(picked.PickMade == 1, picked.PickedWindow);
}

void Tfmain::applyPickedWindow(bool pickMade, HWND pickedWindow) {
  TLockState& state = lockState();
  if (pickMade) state.TargetWindow = pickedWindow;
  if (!state.TargetWindow) return;
  const int length = GetWindowTextLengthA(state.TargetWindow);
  std::string title(static_cast<size_t>(length) + 1, '\0');
  title.resize(static_cast<size_t>(GetWindowTextA(state.TargetWindow, title.data(), length + 1)));
  const std::string text = settings::describeWindow(title, WindowExePath(state.TargetWindow));
  Edit1.setText(text);
  Edit1.setHint(text);
}

std::optional<int32_t> Tfmain::checkedMode() const {
  return lock::modeOfBoxes(RB0.checked(), RB1.checked(), RB2.checked(), RB3.checked());
}

void Tfmain::checkMode(std::optional<int32_t> mode) {
  chrome::TBitCheckBox* boxes[] = {&RB0, &RB1, &RB2, &RB3};
  for (int32_t i = 0; i < 4; ++i) boxes[i]->setChecked(mode == i);
}

bool Tfmain::modeOffered(int32_t mode) const {
  const chrome::TBitCheckBox* boxes[] = {&RB0, &RB1, &RB2, &RB3};
  return mode >= 0 && mode < 4 && boxes[mode]->visible();
}

// Monitor areas are the monitors' full rectangles, wherever they stand.
void Tfmain::XiButton7Click() {
  TUserRect& r = lockState().UserRect;
  if (RB0.checked()) takePositionsAsUserRect();
  const std::vector<ui::Monitor> list = ui::monitors();
  auto takeMonitor = [&](std::size_t index) {
    if (index >= list.size()) return;
    const RECT& b = list[index].bounds;
    r = {b.left, b.right, b.top, b.bottom};
  };
  if (RB1.checked()) takeMonitor(0);
  if (RB2.checked()) takeMonitor(1);
  close();
}

// The module list of a 64-bit process is out of a 32-bit program's reach,
// and elevated processes refuse the memory-read right; the image name needs
// neither, so it is asked first and the module name is only the fallback.
std::string ProcessExePath(DWORD processId) {
  if (ui::UniqueHandle limited{OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId)}) {
    char path[MAX_PATH]{};
    DWORD length = MAX_PATH;
    if (QueryFullProcessImageNameA(limited.get(), 0, path, &length) && length) return std::string(path, length);
  }
  ui::UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
  if (!process) return {};
  char path[MAX_PATH]{};
  const DWORD length = GetModuleFileNameExA(process.get(), nullptr, path, MAX_PATH);
  return length ? std::string(path) : std::string();
}

std::string WindowExePath(HWND window) {
  if (!IsWindow(window)) return {};
  DWORD processId = static_cast<DWORD>(-1);
  GetWindowThreadProcessId(window, &processId);
  return ProcessExePath(processId);
}
