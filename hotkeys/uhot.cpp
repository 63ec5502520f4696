#include "hotkeys/uhot.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>

#include "chrome/Styles.h"
#include "core/Globals.h"
#include "hotkeys/ShortcutPrint.h"
#include "lock/LockEngine.h"
#include "settings/SettingsStore.h"
#include "settings/umain.h"
#include "ui/Application.h"
#include "ui/Errors.h"
#include "ui/Printer.h"
#include "ui/WideText.h"

namespace {

// The controls' places are designed in client pixels; the body starts one
// pixel right of the frame line, under the caption and the section header.
constexpr int kBodyLeft = 1;
constexpr int kBodyTop = chrome::kCaptionHeight + chrome::kHeaderHeight;
constexpr int kLabelRightEdge = 195;

ui::Bounds at(int left, int top, int width, int height) { return {left - kBodyLeft, top - kBodyTop, width, height}; }

constexpr const auto& kActionNames = ShortcutActions::kNames;

// One shortcut row per action, each a field with its label to the left.
constexpr int kFirstRowTop = 68;
constexpr int kRowStep = 48;
constexpr int kFieldLeft = 207;
constexpr int kFieldWidth = 177;
constexpr int kFieldHeight = 19;
// A label sits this far below its field's top, level with the field's text.
constexpr int kLabelDrop = 3;
constexpr int rowTop(std::size_t row) { return kFirstRowTop + kRowStep * static_cast<int>(row); }

// The row under the shortcut rows at their spacing: the four keys' boxes
// two by two, since a switch and its caption are too wide for four in a
// line. The buttons and the dialog's bottom follow the last row.
constexpr int kFreeKeyRowTop = rowTop(shortcut::kActionCount);
constexpr int kFreeKeyBoxWidth = 86;
constexpr int kFreeKeyBoxHeight = 17;
constexpr int kFreeKeyBoxRowStep = 24;
constexpr int kFreeKeyRowToButtons = 62;
constexpr int kButtonsToBottom = 38;
constexpr int kButtonsTop = kFreeKeyRowTop + kFreeKeyRowToButtons;
constexpr int kClientHeight = kButtonsTop + kButtonsToBottom;

ui::Bounds fieldAt(std::size_t row) { return at(kFieldLeft, rowTop(row), kFieldWidth, kFieldHeight); }

ui::Bounds freeKeyBoxAt(lock::FreeKey key) {
  const int index = static_cast<int>(key);
  return at(kFieldLeft + kFreeKeyBoxWidth * (index % 2), kFreeKeyRowTop + 1 + kFreeKeyBoxRowStep * (index / 2),
            kFreeKeyBoxWidth, kFreeKeyBoxHeight);
}

// The label's width is its text's, measured in the font of the label's DPI.
void placeRightAligned(ui::Label& label, int top) {
  const int rightEdge = label.scale(kLabelRightEdge - kBodyLeft);
  label.setBounds({rightEdge - label.width(), label.scale(top - kBodyTop), label.width(), label.height()});
}

ui::TXiButton& hidden(ui::TXiButton& button) {
  button.setVisible(false);
  return button;
}

}  // namespace

TFHOT::TFHOT()
    : ui::Form(
          {.className = "TFHOT", .caption = "\\", .clientWidth = 463, .clientHeight = kClientHeight, .centred = true}),
      frame(*this, {.header = "   Shortcuts", .headerPlace = chrome::HeaderPlace::frame, .designedCloseLeft = 436}),
      TopPanel(frame.TopPanel),
      xclose(frame.xClose),
      Panel4(*frame.header),
      Label11(frame.body, 0, 0, kActionNames[ShortcutActions::lockToggle], ui::TextAlign::right),
      HotKey1(frame.body, fieldAt(ShortcutActions::lockToggle)),
      Label2(frame.body, 0, 0, "Lock User Defined Area ", ui::TextAlign::right),
      HotKey2(frame.body, fieldAt(ShortcutActions::area)),
      Label1(frame.body, 0, 0, kActionNames[ShortcutActions::monitor1], ui::TextAlign::right),
      HotKey3(frame.body, fieldAt(ShortcutActions::monitor1)),
      Label3(frame.body, 0, 0, kActionNames[ShortcutActions::monitor2], ui::TextAlign::right),
      HotKey4(frame.body, fieldAt(ShortcutActions::monitor2)),
      LabelWindowInFront(frame.body, 0, 0, kActionNames[ShortcutActions::lockWindowInFront], ui::TextAlign::right),
      HotKey5(frame.body, fieldAt(ShortcutActions::lockWindowInFront)),
      LabelMonitorUnderPointer(frame.body, 0, 0, kActionNames[ShortcutActions::lockMonitorUnderPointer],
                               ui::TextAlign::right),
      HotKey6(frame.body, fieldAt(ShortcutActions::lockMonitorUnderPointer)),
      LabelFreeKey(frame.body, 0, 0, "Move freely while held", ui::TextAlign::right),
      freeKeyBoxes_(frame.body, freeKeyBoxAt),
      cbFreeNone(freeKeyBoxes_.box(lock::FreeKey::none)),
      cbFreeCtrl(freeKeyBoxes_.box(lock::FreeKey::ctrl)),
      cbFreeShift(freeKeyBoxes_.box(lock::FreeKey::shift)),
      cbFreeAlt(freeKeyBoxes_.box(lock::FreeKey::alt)),
      XiButton10(frame.body, at(362, 67, 60, 20), "Confirm", chrome::flatStyle(chrome::FlatVariant::shortcuts)),
      xb3(frame.body, at(362, 115, 60, 20), "Confirm", chrome::flatStyle(chrome::FlatVariant::shortcuts)),
      XiButton2(frame.body, at(362, 163, 60, 20), "Confirm", chrome::flatStyle(chrome::FlatVariant::shortcuts)),
      XiButton3(frame.body, at(362, 211, 60, 20), "Confirm", chrome::flatStyle(chrome::FlatVariant::shortcuts)),
      XiButton8(frame.body, at(20, kButtonsTop, 96, 25), "Print Shortcuts", chrome::accentBorderedStyle()),
      xcancel(frame.body, at(281, kButtonsTop, 75, 25), "Cancel", chrome::accentBorderedStyle()),
      XiButton7(frame.body, at(369, kButtonsTop, 75, 25), "OK", chrome::accentBorderedStyle()),
      Memo1(frame.body, at(20, 60, 569, 120),
            {.visible = false, .border = false, .textMargins = false, .fontPixelHeight = 19}) {
  placeLabels();
  for (Row& row : rows())
    row.field.onFocusChange = [this](bool focused, HWND next) { fieldFocusChanged(focused, next); };
  HotKey1.setRules(HKCOMB_NONE | HKCOMB_S, HOTKEYF_SHIFT | HOTKEYF_CONTROL);
  for (ui::HotKeyField* field : {&HotKey2, &HotKey3, &HotKey4, &HotKey5, &HotKey6})
    field->setRules(HKCOMB_NONE | HKCOMB_S, 0);
  HotKey1.setValue(shortcut::toFieldValue(shortcut::kShift | shortcut::kCtrl | VK_F12));

  xclose.onClick = [this] { xcloseClick(); };
  xcancel.onClick = [this] { xcancelClick(); };
  XiButton7.onClick = [this] { XiButton7Click(); };
  XiButton8.onClick = [this] { XiButton8Click(); };
  hidden(XiButton10).onClick = [this] { applyRow(rows()[0]); };
  hidden(xb3).onClick = [this] { applyRow(rows()[1]); };
  hidden(XiButton2).onClick = [this] { applyRow(rows()[2]); };
  hidden(XiButton3).onClick = [this] { applyRow(rows()[3]); };

  fisHotKey1.OnHotKey = [this](TfisHotKey& sender) { fisHotKey1HotKey(sender); };
  fisHotKey2.OnHotKey = [this](TfisHotKey& sender) { fisHotKey2HotKey(sender); };
  fisHotKey3.OnHotKey = [this](TfisHotKey& sender) { fisHotKey3HotKey(sender); };
  fisHotKey4.OnHotKey = [this](TfisHotKey& sender) { fisHotKey4HotKey(sender); };
  fisHotKey5.OnHotKey = [this](TfisHotKey& sender) { fisHotKey5HotKey(sender); };
  fisHotKey6.OnHotKey = [this](TfisHotKey& sender) { fisHotKey6HotKey(sender); };
  for (Row& row : rows()) row.component.Loaded();
}

void TFHOT::placeLabels() {
  const auto list = rows();
  for (std::size_t i = 0; i < list.size(); ++i) placeRightAligned(list[i].label, rowTop(i) + kLabelDrop);
  placeRightAligned(LabelFreeKey, kFreeKeyRowTop + kLabelDrop);
}

// The rows, in the order of the actions and of the settings keys.
std::array<TFHOT::Row, shortcut::kActionCount> TFHOT::rows() {
  return {Row{Label11, HotKey1, fisHotKey1},
          Row{Label2, HotKey2, fisHotKey2},
          Row{Label1, HotKey3, fisHotKey3},
          Row{Label3, HotKey4, fisHotKey4},
          Row{LabelWindowInFront, HotKey5, fisHotKey5},
          Row{LabelMonitorUnderPointer, HotKey6, fisHotKey6}};
}

// The settings window, created just before, reads the same file: when it
// has told the user already, a second box at start-up would only repeat it.
void TFHOT::FormCreate() {
  const Tfmain* settings = forms().fmain;
  loadSettings(!(settings && settings->settingsFileReported()));
}

// A key that is present but empty means no shortcut; only a missing file or
// a missing key takes the default. A file that exists but cannot be read
// (a sync tool or a virus scanner holding it for a moment) gives no
// shortcut at all: the defaults would put Ctrl+Alt+F12 back for a user who
// had cleared it. Such a row shows that nothing is in effect; once the user
// sets it here it is the user's, and a later read leaves it alone.
void TFHOT::loadSettings(bool reportReadError) {
  std::optional<settings::StoredShortcuts> stored;
  try {
    stored = settings::mainSettings().readShortcuts();
  } catch (const ui::AppError& error) {
    if (reportReadError) ui::application().showError(error.what());
  }
  auto list = rows();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (known_[i]) continue;
    if (stored) {
      list[i].component.setKey(ParseShortCut(stored->keys[i]));
      known_[i] = true;
    }
    list[i].field.setValue(shortcut::toFieldValue(list[i].component.Key()));
  }
  if (stored && !freeKeyKnown_) {
    applyFreeKey(lock::parseFreeKey(stored->freeKey));
    freeKeyBoxes_.select(freeKey_);
    freeKeyKnown_ = true;
  }
  markRefusedRows();
}

bool TFHOT::everyRowKnown() const {
  return std::all_of(known_.begin(), known_.end(), [](bool known) { return known; });
}

// Whatever held the file at start-up has usually let go by the time the
// user opens the dialog, so the rows not read yet are read again then.
// However the dialog closes, the shortcuts the typing let go are taken again.
LRESULT TFHOT::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SHOWWINDOW && wParam && !everyRowKnown()) loadSettings();
  if (message == WM_SHOWWINDOW && !wParam) suspendShortcuts(false);
  if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
    const LRESULT result = ui::Form::handleMessage(message, wParam, lParam);
    focusFirstField();
    suspendShortcuts(isField(GetFocus()));
    return result;
  }
  return ui::Form::handleMessage(message, wParam, lParam);
}

void TFHOT::formActivate() {
  frame.placeCloseButton();
  if (visible()) BringWindowToTop(handle());
  markRefusedRows();
}

// The system's own activation gives the focus to the dialog itself, so the
// first field takes it only after that; a click that activated the dialog
// then moves it to the field clicked.
void TFHOT::focusFirstField() {
  const HWND focus = GetFocus();
  if (!focus || !IsChild(handle(), focus)) HotKey1.setFocus();
}

void TFHOT::markRefusedRows() {
  for (Row& row : rows()) {
    const TShortCut key = row.component.Key();
    if (key != 0 && row.component.refused())
      row.label.setMark(FormatShortCut(key) + " does not work: another program or another action already uses it.");
    else
      row.label.setMark("");
  }
}

void TFHOT::applyRow(Row& row) { row.component.setKey(shortcut::fromFieldValue(row.field.value())); }

// Every changed shortcut is let go before any is taken, so shortcuts swapped
// between actions all work at once. Unchanged ones stay registered; one the
// system refused before is tried again, its holder may be gone.
void TFHOT::XiButton7Click() {
  suspendShortcuts(false);
  auto list = rows();
  std::array<bool, shortcut::kActionCount> changed{};
  for (std::size_t i = 0; i < list.size(); ++i) {
    changed[i] = shortcut::fromFieldValue(list[i].field.value()) != list[i].component.Key();
    if (changed[i]) list[i].component.setEnabled(false);
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (changed[i]) {
      applyRow(list[i]);
      known_[i] = true;
    }
    list[i].component.setEnabled(true);
  }
  if (freeKeyBoxes_.checked() != freeKey_) {
    applyFreeKey(freeKeyBoxes_.checked());
    freeKeyKnown_ = true;
  }
  try {
    saveShortcuts();
  } catch (...) {
    ui::application().handleException();
  }
  markRefusedRows();
  reportRefused();
  setModalResult(ui::ModalResult::ok);
  close();
}

// Only the rows known to be the user's are written: a shortcut that could
// never be read is not saved over the stored one. Loading first also means
// that a file which still cannot be read is reported and left as it is.
void TFHOT::saveShortcuts() {
  if (std::none_of(known_.begin(), known_.end(), [](bool known) { return known; }) && !freeKeyKnown_) return;
  std::array<std::optional<std::string>, shortcut::kActionCount> keys;
  const auto list = rows();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (known_[i]) keys[i] = FormatShortCut(list[i].component.Key());
  settings::mainSettings().saveShortcuts(
      keys, freeKeyKnown_ ? std::optional<std::string>(lock::freeKeyText(freeKey_)) : std::nullopt);
}

// The refused shortcuts are still saved: they work at a later start once
// the other holder has let go.
void TFHOT::reportRefused() {
  std::string names;
  const auto list = rows();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].component.Key() != 0 && list[i].component.refused())
      names += std::string("\n    ") + kActionNames[i] + ": " + FormatShortCut(list[i].component.Key());
  if (names.empty()) return;
  const std::string text =
      "These shortcuts do not work, because another program or another action already uses them:\n" + names +
      "\n\nThey are saved and will work at a later start once they are free.";
  MessageBoxW(handle(), ui::wide(text).c_str(), L"Zentaro", MB_OK | MB_ICONWARNING);
}

void TFHOT::xcancelClick() { close(); }

void TFHOT::xcloseClick() { close(); }

std::vector<std::string> TFHOT::shortcutListLines() {
  std::array<std::string, shortcut::kActionCount> texts;
  const auto list = rows();
  for (std::size_t i = 0; i < list.size(); ++i) texts[i] = FormatShortCut(list[i].component.Key());
  return shortcutprint::linesForToday(texts, lock::freeKeyText(freeKey_));
}

// The lines go through the hidden field and are printed as it shows them.
// The field has no scroll bar, border or text margins: each would narrow the
// width it wraps at, and the rule under the heading would print in two
// pieces.
void TFHOT::XiButton8Click() {
  if (!ui::printer().setup(handle())) return;
  Memo1.clear();
  for (const std::string& line : shortcutListLines()) Memo1.addLine(line);
  ui::printer().setFontSize(12);
  PrintLines(Memo1.displayedLines());
}

void TFHOT::PrintLines(const std::vector<std::string>& lines) { shortcutprint::print(handle(), lines); }

void TFHOT::fisHotKey1HotKey(TfisHotKey& sender) { actions_.run(ShortcutActions::lockToggle, sender); }
void TFHOT::fisHotKey2HotKey(TfisHotKey& sender) { actions_.run(ShortcutActions::area, sender); }
void TFHOT::fisHotKey3HotKey(TfisHotKey& sender) { actions_.run(ShortcutActions::monitor1, sender); }
void TFHOT::fisHotKey4HotKey(TfisHotKey& sender) { actions_.run(ShortcutActions::monitor2, sender); }
void TFHOT::fisHotKey5HotKey(TfisHotKey& sender) { actions_.run(ShortcutActions::lockWindowInFront, sender); }
void TFHOT::fisHotKey6HotKey(TfisHotKey& sender) { actions_.run(ShortcutActions::lockMonitorUnderPointer, sender); }

void TFHOT::applyFreeKey(lock::FreeKey key) {
  freeKey_ = key;
  if (lock::LockEngine* engine = forms().lockEngine) engine->setFreeKey(key);
}

// A shortcut of ours that is in effect would act on the keys typed into a
// field instead of letting the field show them; so all are let go
// while the focus is in a field, and taken again once it leaves the fields
// for anything else. Moving from field to field keeps them let go. The
// activation looks again: a field that kept the focus over a hide and show
// hears no new focus.
void TFHOT::fieldFocusChanged(bool focused, HWND next) { suspendShortcuts(focused || isField(next)); }

bool TFHOT::isField(HWND window) {
  return window && std::ranges::any_of(rows(), [&](const Row& row) { return row.field.handle() == window; });
}

void TFHOT::suspendShortcuts(bool suspended) {
  for (Row& row : rows()) row.component.setSuspended(suspended);
}
