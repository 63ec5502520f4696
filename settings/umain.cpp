#include "settings/umain.h"

#include <string>

#include "chrome/Colors.h"
#include "chrome/Styles.h"
#include "core/Globals.h"
#include "lock/LockEngine.h"
#include "lock/LockLogic.h"
#include "lock/ProcessPath.h"
#include "lock/ProgramFinder.h"
#include "lock/ProgramMatch.h"
#include "picker/uselectWindow.h"
#include "settings/SettingsLogic.h"
#include "settings/SettingsStore.h"
#include "settings/ugrab.h"
#include "ui/Application.h"
#include "ui/ScopedFlag.h"
#include "ui/Screen.h"
#include "ui/SystemRect.h"
#include "ui/WideText.h"

namespace {

constexpr int16_t kMaxPosition = 32767;
constexpr int kOffScreenTop = -1500;

constexpr char kNoTargetText[] =
    "Select the application first: Zentaro remembers the program of the window you select.";
constexpr char kUnknownProgramText[] =
    "Zentaro cannot tell which program shows this window (the program does not let itself be asked), so it cannot "
    "remember it.";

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
                .clientHeight = 420,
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
      cbRemember(frame.body, at(216, 322, 200, 17), "Remember the program"),
      cbMonitor(frame.body, at(216, 348, 200, 17), "Lock to its monitor"),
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
  cbRemember.onClick = [this] { cbRememberClick(); };
  Timer1.onTimer = [this] { Timer1Timer(); };
}

Tfmain::~Tfmain() {
  if (lock::LockEngine* engine = forms().lockEngine) engine->setChooser(nullptr);
}

void Tfmain::showLockTip() {
  if (lock::LockEngine* engine = forms().lockEngine) engine->showTip();
}

void Tfmain::forgetTarget() {
  Edit1.setText("");
  checkMode(std::nullopt);
}

// Confirms the stored settings at once, so the lock engine is armed before
// the user ever sees this window. A file that cannot be read (a sync tool or
// a virus scanner holding it for a moment) is reported once, and nothing is
// written over it until the user has chosen: the defaults shown here are not
// the user's settings.
void Tfmain::FormCreate() {
  showLockTip();
  try {
    loadStoredSettings();
  } catch (...) {
    ui::application().handleException();
    choiceKnown_ = false;
    settingsFileReported_ = true;
  }
  {
    const ui::ScopedFlag creating(creating_);
    XiButton2Click();
  }
  // Only now is there a confirmed mode to lock to. A lock step run by the
  // error box's loop above would have found none, and shown this window
  // over the box.
  if (lock::LockEngine* engine = forms().lockEngine) engine->setChooser(this);
}

void Tfmain::loadStoredSettings() {
  const settings::StoredChoice stored = settings::readStoredChoice();
  ud1.setPosition(settings::toPosition(stored.edges.x1));
  UD2.setPosition(settings::toPosition(stored.edges.x2));
  UD3.setPosition(settings::toPosition(stored.edges.y1));
  UD4.setPosition(settings::toPosition(stored.edges.y2));
  takePositionsAsUserRect();
  cbFront.setChecked(stored.onlyInFront);
  cbMonitor.setChecked(stored.lockToMonitor);
  rememberedProgram_ = stored.program;
  cbRemember.setChecked(!rememberedProgram_.empty());
  lockState().LockMode = stored.start;
  if (const auto mode = settings::modeForStart(stored.start, ui::monitors().size(), !rememberedProgram_.empty()))
    checkMode(*mode);
  // The program may be running already: its window is the target from the
  // start, and the lock follows it as soon as it is switched on.
  if (!rememberedProgram_.empty()) {
    lockState().TargetWindow = lock::findProgramWindow(rememberedProgram_);
    describeTarget();
  }
}

void Tfmain::takePositionsAsUserRect() {
  lockState().UserRect = {ud1.position(), UD2.position(), UD3.position(), UD4.position()};
}

// The activation steps run when this window becomes the program's active
// window: on showing, or coming back from another window of the program
// (the overlay, the picker, the tray menu). Coming back from another program
// changes nothing here, so the fields keep what the user drew or typed.
LRESULT Tfmain::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (activation_.see(handle(), visible(), message, wParam, lParam)) {
    case ui::ShownActivation::Step::runActivation:
      formActivate();
      return 0;
    case ui::ShownActivation::Step::noActivation:
      return message == WM_ACTIVATE ? defaultHandling(message, wParam, lParam) : 0;
    case ui::ShownActivation::Step::pass:
      break;
  }
  return ui::Form::handleMessage(message, wParam, lParam);
}

void Tfmain::formActivate() {
  frame.placeCloseButton();
  if (TFselectWindow* picker = forms().FselectWindow; picker && picker->visible()) picker->close();
  if (visible()) BringWindowToTop(handle());
  LockState& state = lockState();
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
  LockState& state = lockState();
  state.AreaConfirmed = true;
  if (const auto mode = lock::modeOfBoxes(RB0.checked(), RB1.checked(), RB2.checked(), RB3.checked()))
    state.LockMode = *mode;
  if (RB0.checked()) {
    PendingGrab& grab = pendingGrab();
    if (grab.AreaGrabbed)
      state.UserRect = UserRect::of(grab.GrabRect);
    else
      takePositionsAsUserRect();
    grab.AreaGrabbed = false;
  }
  close();
}

void Tfmain::xCloseClick() { close(); }

bool Tfmain::formCloseQuery() {
  showLockTip();
  Timer1.setEnabled(false);
  lockState().EngineArmed = true;
  return true;
}

// A settings file that cannot be written is reported; the window still
// closes, so the user is never trapped in it.
void Tfmain::formClose() {
  if (creating_ && !choiceKnown_) return;
  choiceKnown_ = true;
  try {
    saveSettings();
  } catch (...) {
    ui::application().handleException();
  }
}

void Tfmain::saveSettings() {
  settings::StoredChoice choice;
  choice.edges = lockState().UserRect;
  choice.start = settings::startValueFor(RB1.checked(), RB2.checked(), RB3.checked() && !rememberedProgram_.empty());
  choice.onlyInFront = cbFront.checked();
  choice.program = rememberedProgram_;
  choice.lockToMonitor = cbMonitor.checked();
  settings::writeStoredChoice(choice);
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
  overlay.showModal(this);
  setTop(formerTop);
  DesktopImage.reset();
  const ui::Rect& grab = pendingGrab().GrabRect;
  e1.setText(std::to_string(grab.left));
  e2.setText(std::to_string(grab.right));
  e3.setText(std::to_string(grab.top));
  e4.setText(std::to_string(grab.bottom));
}

void Tfmain::xselectClick() {
  forms().FselectWindow->showModal(this);
  const PickerState& picked = pickerState();
  applyPickedWindow(picked.PickMade == 1, picked.PickedWindow);
}

// A new pick with "Remember the program" checked remembers the new
// window's program.
void Tfmain::applyPickedWindow(bool pickMade, HWND pickedWindow) {
  LockState& state = lockState();
  if (pickMade) state.TargetWindow = pickedWindow;
  if (!state.TargetWindow) return;
  describeTarget();
  if (pickMade && cbRemember.checked() && !rememberTargetProgram()) cbRemember.setChecked(false);
}

// While a remembered program shows no window, the field names the program.
void Tfmain::describeTarget() {
  const HWND target = lockState().TargetWindow;
  std::string text;
  if (target && IsWindow(target)) {
    const int length = GetWindowTextLengthW(target);
    std::wstring title(static_cast<size_t>(length) + 1, L'\0');
    title.resize(static_cast<size_t>(GetWindowTextW(target, title.data(), length + 1)));
    text = settings::describeWindow(ui::narrow(title), WindowExePath(target));
  } else if (!rememberedProgram_.empty()) {
    text = settings::describeWindow(lock::fileNameOf(rememberedProgram_), rememberedProgram_);
  } else {
    return;
  }
  Edit1.setText(text);
  Edit1.setHint(text);
}

// The box has toggled already. A program that cannot be told is said so
// once, and the box does not stay checked over a promise it cannot keep.
void Tfmain::cbRememberClick() {
  if (!cbRemember.checked()) {
    rememberedProgram_.clear();
    return;
  }
  if (!rememberTargetProgram()) cbRemember.setChecked(false);
}

bool Tfmain::rememberTargetProgram() {
  const HWND target = lockState().TargetWindow;
  if (!target || !IsWindow(target)) {
    if (!rememberedProgram_.empty()) return true;
    MessageBoxW(handle(), ui::wide(kNoTargetText).c_str(), L"Zentaro", MB_OK | MB_ICONINFORMATION);
    return false;
  }
  const std::string path = WindowExePath(target);
  if (path.empty()) {
    rememberedProgram_.clear();
    MessageBoxW(handle(), ui::wide(kUnknownProgramText).c_str(), L"Zentaro", MB_OK | MB_ICONINFORMATION);
    return false;
  }
  rememberedProgram_ = path;
  return true;
}

std::optional<int32_t> Tfmain::checkedMode() const {
  return lock::modeOfBoxes(RB0.checked(), RB1.checked(), RB2.checked(), RB3.checked());
}

void Tfmain::checkMode(std::optional<int32_t> mode) {
  chrome::TBitCheckBox* boxes[lock::kModeCount] = {&RB0, &RB1, &RB2, &RB3};
  for (int32_t i = 0; i < lock::kModeCount; ++i) boxes[i]->setChecked(mode == i);
}

bool Tfmain::modeOffered(int32_t mode) const {
  const chrome::TBitCheckBox* boxes[lock::kModeCount] = {&RB0, &RB1, &RB2, &RB3};
  return mode >= 0 && mode < lock::kModeCount && boxes[mode]->visible();
}

bool Tfmain::chooseMode(int32_t mode) {
  if (!modeOffered(mode)) return false;
  if (mode == lock::kModeMonitor2 && ui::monitors().size() < 2) return false;
  if (mode == lock::kModeWindow && !IsWindow(lockState().TargetWindow) && rememberedProgram_.empty()) return false;
  checkMode(mode);
  lockState().LockMode = mode;
  XiButton7Click();
  return true;
}

// Monitor areas are the monitors' full rectangles, wherever they stand.
void Tfmain::XiButton7Click() {
  if (RB0.checked()) takePositionsAsUserRect();
  const std::vector<ui::Monitor> list = ui::monitors();
  auto takeMonitor = [&](std::size_t index) {
    if (index < list.size()) lockState().UserRect = UserRect::of(ui::fromRECT(list[index].bounds));
  };
  if (RB1.checked()) takeMonitor(0);
  if (RB2.checked()) takeMonitor(1);
  close();
}
