#include "settings/umain.h"

#include <algorithm>
#include <string>

#include "chrome/Colors.h"
#include "chrome/Styles.h"
#include "core/Globals.h"
#include "lock/LockEngine.h"
#include "lock/LockLogic.h"
#include "picker/uselectWindow.h"
#include "settings/AreaGrab.h"
#include "settings/SettingsLogic.h"
#include "settings/SettingsStore.h"
#include "settings/WindowPick.h"
#include "ui/Application.h"
#include "ui/ScopedFlag.h"

namespace {

constexpr int16_t kMaxPosition = 32767;

// The second monitor box names monitor 2 while there is no other to choose;
// beside the drop-down, which names the monitor, it says only "Monitor", so
// the two never name different monitors at once.
constexpr ui::Bounds kSecondBox{168, 176, 97, 17};
constexpr char kSecondBoxCaption[] = "Monitor 2";
constexpr ui::Bounds kSecondBoxBesideList{168, 176, 92, 17};
constexpr char kSecondBoxCaptionBesideList[] = "Monitor";
constexpr ui::Bounds kMonitorList{264, 174, 170, 21};
// Monitors 2 to 9, or the ones present and a chosen one that is not.
constexpr int kMonitorListRows = static_cast<int>(lock::kMaxMonitorNumber - lock::kFirstOtherMonitor + 1);

ui::Bounds at(int left, int top, int width, int height) { return {left, top, width, height}; }

ui::Panel& separator(ui::Panel& panel) {
  panel.setColor(chrome::kSeparator);
  return panel;
}

lock::LockEngine* engine() { return forms().lockEngine; }

}  // namespace

Tfmain::Tfmain()
    : ui::Form({.className = "Tfmain",
                .caption = "   Zentaro",
                .clientWidth = 567,
                .clientHeight = 446,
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
      RB2(frame.body, kSecondBox, kSecondBoxCaption),
      cbSecondMonitor(frame.body, kMonitorList, kMonitorListRows),
      Panel9(frame.body, at(19, 218, 529, 1)),
      RB3(frame.body, at(56, 252, 161, 17), "Windows application"),
      Edit1(frame.body, at(216, 251, 305, 19), "", {.readOnly = true, .flat = true}),
      xselect(frame.body, at(56, 292, 121, 25), "Select application", chrome::flatStyle(chrome::FlatVariant::settings)),
      cbFront(frame.body, at(216, 296, 200, 17), "Only while it is in front"),
      cbRemember(frame.body, at(216, 322, 200, 17), "Remember the program"),
      cbMonitor(frame.body, at(216, 348, 200, 17), "Lock to its monitor"),
      cbClient(frame.body, at(216, 374, 200, 17), "Inside the window only"),
      XiButton2(frame.body, at(467, 331, 75, 25), "OK", chrome::accentPlainStyle()) {
  separator(Panel7);
  separator(Panel9);
  cbSecondMonitor.setVisible(false);
  cbSecondMonitor.onChange = [this](int index) { cbSecondMonitorChange(index); };
  xClose.onClick = [this] { xCloseClick(); };
  for (chrome::TBitCheckBox* box : modeBoxes()) box->onClick = [this, box] { selectBox(*box); };
  for (const EdgeRow& row : edgeRows()) row.arrows.onClick = [this, row](ui::UpDownDirection) { arrowClicked(row); };
  e1.onKeyPress = [](char c) { return c == '\b' || (c >= '0' && c <= '9'); };
  XiButton3.onClick = [this] { XiButton1Click(); };
  XiButton3.setCancel(true);
  xselect.onClick = [this] { xselectClick(); };
  xselect.setCancel(true);
  XiButton2.onClick = [this] { XiButton2Click(); };
  cbFront.onClick = [this] { lockChoice().setOnlyInFront(cbFront.checked()); };
  cbMonitor.onClick = [this] { lockChoice().setLockToMonitor(cbMonitor.checked()); };
  cbClient.onClick = [this] { lockChoice().setClientAreaOnly(cbClient.checked()); };
  cbRemember.onClick = [this] { cbRememberClick(); };
  Timer1.onTimer = [this] { Timer1Timer(); };
  lockChoice().setListener([this](lock::ChoiceChange change) { showChoice(change); });
}

Tfmain::~Tfmain() {
  lockChoice().setListener({});
  if (lock::LockEngine* lockEngine = engine()) lockEngine->setPrompt(nullptr);
}

std::array<Tfmain::EdgeRow, 4> Tfmain::edgeRows() {
  return {EdgeRow{e1, ud1, &UserRect::x1}, EdgeRow{e2, UD2, &UserRect::x2}, EdgeRow{e3, UD3, &UserRect::y1},
          EdgeRow{e4, UD4, &UserRect::y2}};
}

std::array<chrome::TBitCheckBox*, lock::kModeCount> Tfmain::modeBoxes() { return {&RB0, &RB1, &RB2, &RB3}; }

std::array<chrome::TBitCheckBox*, Tfmain::kBoxCount> Tfmain::allBoxes() {
  return {&RB0, &RB1, &RB2, &RB3, &cbFront, &cbRemember, &cbMonitor, &cbClient};
}

// Confirms the stored settings at once, so the lock engine is armed before
// the user ever sees this window. A file that cannot be read (a sync tool or
// a virus scanner holding it for a moment) is reported once, and the store
// writes nothing over it until the user has chosen: the defaults shown here
// are not the user's settings.
void Tfmain::FormCreate() {
  if (lock::LockEngine* lockEngine = engine()) lockEngine->showTip();
  lock::LockChoice& choice = lockChoice();
  settingsFileReported_ = !settings::mainSettings().readChoiceOrReport(choice);
  settings::findRememberedTarget(choice);
  showFields(choice.userRect());
  takePositionsAsUserRect();
  choice.setFieldArea(fieldsRect());
  showModeBoxes();
  {
    const ui::ScopedFlag creating(creating_);
    XiButton2Click();
  }
  // Only now is there a confirmed mode to lock to. A lock step run by the
  // error box's loop above would have found none, and shown this window
  // over the box.
  if (lock::LockEngine* lockEngine = engine()) lockEngine->setPrompt(this);
}

// The window follows the choice whoever changed it: the engine when the
// target goes or is found again, a command or a shortcut.
void Tfmain::showChoice(lock::ChoiceChange change) {
  if (change == lock::ChoiceChange::mode || change == lock::ChoiceChange::target) showModeBoxes();
  if (change == lock::ChoiceChange::mode) showSecondMonitor();
  if (change == lock::ChoiceChange::target) describeTarget();
  if (change == lock::ChoiceChange::options) showOptions();
}

// "Lock to its monitor" holds the whole monitor, which no part of the
// window narrows: while it is on, "Inside the window only" keeps its state
// but cannot be changed.
void Tfmain::showOptions() {
  const lock::LockChoice& choice = lockChoice();
  cbFront.setChecked(choice.onlyInFront());
  cbMonitor.setChecked(choice.lockToMonitor());
  cbRemember.setChecked(!choice.rememberedProgram().empty());
  cbClient.setChecked(choice.clientAreaOnly());
  cbClient.setEnabled(!choice.lockToMonitor());
}

void Tfmain::showModeBoxes() {
  const std::optional<lock::Mode> mode = lockChoice().mode();
  for (int32_t i = 0; i < lock::kModeCount; ++i) modeBoxes()[i]->setChecked(mode && lock::valueOf(*mode) == i);
}

// With three monitors or more the drop-down beside the second box offers
// the monitors after the first; with fewer the box stays as it always was.
// While the list shows, the boxes no longer take the keyboard focus when
// they paint: a choice in the list repaints them, and would take the focus
// from the list, and close it, at every arrow key.
void Tfmain::showSecondMonitorChoices() {
  const lock::LockChoice& choice = lockChoice();
  std::vector<settings::MonitorChoice> choices =
      settings::secondMonitorChoices(choice.monitors(), choice.secondMonitor());
  if (choices != monitorChoices_) {
    monitorChoices_ = std::move(choices);
    cbSecondMonitor.clearChoices();
    for (const settings::MonitorChoice& item : monitorChoices_) cbSecondMonitor.addChoice(item.text);
  }
  const bool listed = !monitorChoices_.empty();
  const char* caption = listed ? kSecondBoxCaptionBesideList : kSecondBoxCaption;
  if (RB2.text() != caption) {
    RB2.setDesignedBounds(listed ? kSecondBoxBesideList : kSecondBox);
    RB2.setText(caption);
  }
  for (chrome::TBitCheckBox* box : allBoxes()) box->setKeepsOthersFocus(listed);
  cbSecondMonitor.setVisible(listed);
  showSecondMonitor();
}

// The list shows the second box's monitor whichever mode is chosen. A
// monitor it does not list (the screens changed since it was filled) fills
// it again, which lists that monitor.
void Tfmain::showSecondMonitor() {
  const std::size_t number = lockChoice().secondMonitor();
  const auto listed = std::find_if(monitorChoices_.begin(), monitorChoices_.end(),
                                   [number](const settings::MonitorChoice& item) { return item.number == number; });
  if (listed == monitorChoices_.end()) {
    if (!monitorChoices_.empty()) showSecondMonitorChoices();
    return;
  }
  const auto index = static_cast<int>(listed - monitorChoices_.begin());
  if (cbSecondMonitor.choice() != index) cbSecondMonitor.setChoice(index);
}

void Tfmain::showFields(const UserRect& rect) {
  for (const EdgeRow& row : edgeRows()) row.arrows.setPosition(settings::toPosition(rect.*row.edge));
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
  lock::LockChoice& choice = lockChoice();
  choice.setConfirmed(false);
  for (const EdgeRow& row : edgeRows()) row.field.setText(std::to_string(choice.userRect().*row.edge));
  choice.setFieldArea(fieldsRect());
  Timer1.setEnabled(true);
  RB1.setVisible(choice.offered(lock::Mode::monitor1));
  RB2.setVisible(choice.offered(lock::Mode::monitor2));
  showSecondMonitorChoices();
  if (lock::LockEngine* lockEngine = engine()) {
    lockEngine->setArmed(false);
    lockEngine->releaseClip();
  }
  SetFocus(handle());
  settings::measureForGrab(choice.monitors());
}

void Tfmain::selectBox(chrome::TBitCheckBox& box) {
  lockChoice().setConfirmed(false);
  for (chrome::TBitCheckBox* b : modeBoxes()) b->setChecked(b == &box);
  takeModeFromBoxes();
}

void Tfmain::RB0Click() { selectBox(RB0); }
void Tfmain::RB1Click() { selectBox(RB1); }
void Tfmain::RB2Click() { selectBox(RB2); }
void Tfmain::RB3Click() { selectBox(RB3); }

// A monitor chosen in the list becomes the second box's monitor, and the
// box is checked as a click on it checks it.
void Tfmain::cbSecondMonitorChange(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= monitorChoices_.size()) return;
  lockChoice().setSecondMonitor(monitorChoices_[static_cast<std::size_t>(index)].number);
  selectBox(RB2);
}

// With "User defined " checked an arrow moves the rectangle at once; in the
// other modes it only changes the field.
void Tfmain::arrowClicked(const EdgeRow& row) {
  lockChoice().setFieldArea(fieldsRect());
  if (!RB0.checked()) return;
  UserRect rect = lockChoice().userRect();
  rect.*row.edge = row.arrows.position();
  lockChoice().setUserRect(rect);
}

void Tfmain::takeModeFromBoxes() {
  const std::optional<int32_t> mode = checkedMode();
  lockChoice().setMode(mode ? lock::modeOf(*mode) : std::nullopt);
}

UserRect Tfmain::fieldsRect() {
  UserRect rect;
  for (const EdgeRow& row : edgeRows()) rect.*row.edge = row.arrows.position();
  return rect;
}

void Tfmain::takePositionsAsUserRect() { lockChoice().setUserRect(fieldsRect()); }

void Tfmain::XiButton2Click() {
  lock::LockChoice& choice = lockChoice();
  takeModeFromBoxes();
  choice.setConfirmed(true);
  if (const auto mode = checkedMode()) choice.setTipMode(*mode);
  if (RB0.checked()) {
    PendingGrab& grab = pendingGrab();
    if (grab.AreaGrabbed)
      choice.setUserRect(UserRect::of(grab.GrabRect));
    else
      takePositionsAsUserRect();
    grab.AreaGrabbed = false;
  }
  close();
}

void Tfmain::xCloseClick() { close(); }

bool Tfmain::formCloseQuery() {
  takeModeFromBoxes();
  Timer1.setEnabled(false);
  if (lock::LockEngine* lockEngine = engine()) {
    lockEngine->showTip();
    lockEngine->setArmed(true);
  }
  return true;
}

// A settings file that cannot be written is reported; the window still
// closes, so the user is never trapped in it. The close that ends creation
// saves the choice as read; every later one is the user's choice.
void Tfmain::formClose() {
  try {
    if (creating_)
      settings::mainSettings().saveChoiceAtStart(lockChoice());
    else
      settings::mainSettings().saveChoice(lockChoice());
  } catch (...) {
    ui::application().handleException();
  }
}

// The lock engine applies nothing while this window is visible; this keeps
// the pointer free even against a clip someone else applied meanwhile.
void Tfmain::Timer1Timer() {
  if (!visible()) return;
  if (lock::LockEngine* lockEngine = engine()) lockEngine->releaseClip();
}

void Tfmain::XiButton1Click() {
  const ui::Rect grab = settings::grabArea(*this);
  e1.setText(std::to_string(grab.left));
  e2.setText(std::to_string(grab.right));
  e3.setText(std::to_string(grab.top));
  e4.setText(std::to_string(grab.bottom));
  lockChoice().setFieldArea(fieldsRect());
}

void Tfmain::xselectClick() {
  const HWND picked = settings::pickWindow(*this);
  applyPickedWindow(picked != nullptr, picked);
}

// A new pick with "Remember the program" checked remembers the new
// window's program; the choice tells this window, which describes it.
void Tfmain::applyPickedWindow(bool pickMade, HWND pickedWindow) {
  if (!pickMade) return;
  lockChoice().setTarget(pickedWindow);
  if (cbRemember.checked() && !settings::rememberTargetProgram(lockChoice(), handle())) cbRemember.setChecked(false);
}

// While a remembered program shows no window, the field names the program;
// a target forgotten by the lock empties it.
void Tfmain::describeTarget() {
  const lock::LockChoice& choice = lockChoice();
  const std::string text = settings::targetDescription(choice);
  if (text.empty() && choice.target()) return;
  Edit1.setText(text);
  if (!text.empty()) Edit1.setHint(text);
}

// The box has toggled already. A program that cannot be told is said so
// once, and the box does not stay checked over a promise it cannot keep.
void Tfmain::cbRememberClick() {
  if (!cbRemember.checked()) {
    lockChoice().setRememberedProgram("");
    return;
  }
  if (!settings::rememberTargetProgram(lockChoice(), handle())) cbRemember.setChecked(false);
}

const std::string& Tfmain::rememberedProgram() const { return lockChoice().rememberedProgram(); }

std::optional<int32_t> Tfmain::checkedMode() const {
  return lock::modeOfBoxes(RB0.checked(), RB1.checked(), RB2.checked(), RB3.checked());
}

void Tfmain::checkMode(std::optional<int32_t> mode) {
  lockChoice().setMode(mode ? lock::modeOf(*mode) : std::nullopt);
  showModeBoxes();
}

// The apply step: the checked box's mode and rectangle (a monitor's full
// rectangle, wherever it stands), then the close that saves them.
void Tfmain::XiButton7Click() {
  if (RB0.checked()) takePositionsAsUserRect();
  takeModeFromBoxes();
  if (const std::optional<lock::Mode> mode = lockChoice().mode()) lockChoice().takeAreaOf(*mode);
  close();
}
