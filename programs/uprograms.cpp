#include "programs/uprograms.h"

// commdlg.h and shlobj.h need windows.h first.
#include <commdlg.h>
#include <oleacc.h>
#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "chrome/Colors.h"
#include "chrome/Styles.h"
#include "core/Globals.h"
#include "lock/LockEngine.h"
#include "lock/ProcessPath.h"
#include "lock/ProgramFinder.h"
#include "lock/ProgramMatch.h"
#include "settings/AreaGrab.h"
#include "settings/SettingsStore.h"
#include "settings/WindowPick.h"
#include "ui/Application.h"
#include "ui/Dpi.h"
#include "ui/Handles.h"
#include "ui/WideText.h"

namespace {

enum Column { kNameColumn, kFolderColumn, kLockColumn, kStateColumn };

constexpr int kDrawWidth = 56;
// Room between the switch's caption and the next column.
constexpr int kSwitchMargin = 6;
// Room enough for any path the system allows, long paths included.
constexpr DWORD kFileNameRoom = 32768;
// Room for every lock; the open list shows as many rows as it offers.
constexpr int kLockListRows = static_cast<int>(lock::kProgramLockCount);
constexpr wchar_t kSwitchAction[] = L"Switch on or off";

ui::Bounds at(int left, int top, int width, int height) { return {left, top, width, height}; }

lock::LockEngine* engine() { return forms().lockEngine; }

// The program's own picture at the size the list shows, made for it rather
// than shrunk from a larger one; the system's generic one when the file has
// none (or is gone).
ui::UniqueIcon programIcon(const std::string& path, int size) {
  HICON icon = nullptr;
  if (!path.empty() &&
      SHDefExtractIconW(ui::wide(path).c_str(), 0, 0, &icon, nullptr, static_cast<UINT>(MAKELONG(size, size))) ==
          S_OK &&
      icon)
    return ui::UniqueIcon(icon);
  // The system's own picture is shared: the list gets a copy of its own.
  const auto shared = static_cast<HICON>(LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, size, size, LR_SHARED));
  return ui::UniqueIcon(shared ? CopyIcon(shared) : nullptr);
}

// The common dialogs are loaded only while a file is asked for, as they are
// for printing: a program that never asks pays nothing for them.
ui::UniqueModule loadSystemLibrary(const wchar_t* name) {
  wchar_t folder[MAX_PATH]{};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return ui::UniqueModule();
  return ui::UniqueModule(LoadLibraryW((std::wstring(folder) + L"\\" + name).c_str()));
}

}  // namespace

TfPrograms::TfPrograms()
    : ui::Form({.className = "TfPrograms",
                .caption = "Programs",
                .clientWidth = 800,
                .clientHeight = 380,
                .centred = true,
                .keyPreview = true}),
      frame(*this, {.caption = "   Programs",
                    .header = "",
                    .headerPlace = chrome::HeaderPlace::none,
                    .headerBottomLine = false,
                    .bottomBar = false,
                    .designedCloseLeft = 770}),
      Label1(frame.body, 16, 12,
             "While a window of a listed program is in front, its row's lock holds. A row switched off is kept but "
             "holds nothing."),
      lvPrograms(frame.body, at(16, 34, 766, 260)),
      cbLock(lvPrograms, at(0, 0, 130, 21), kLockListRows),
      xDraw(lvPrograms, at(0, 0, kDrawWidth, 21), "Draw...", chrome::flatStyle(chrome::FlatVariant::settings)),
      cbClient(lvPrograms, at(0, 0, 0, 21), "Inside the window only"),
      xAddWindow(frame.body, at(16, 308, 140, 25), "Add from a window...",
                 chrome::flatStyle(chrome::FlatVariant::settings)),
      xAddFile(frame.body, at(164, 308, 140, 25), "Add a program file...",
               chrome::flatStyle(chrome::FlatVariant::settings)),
      xRemove(frame.body, at(312, 308, 80, 25), "Remove", chrome::flatStyle(chrome::FlatVariant::settings)),
      xOK(frame.body, at(620, 308, 75, 25), "OK", chrome::accentPlainStyle()),
      xCancel(frame.body, at(707, 308, 75, 25), "Cancel", chrome::flatStyle(chrome::FlatVariant::settings)) {
  lvPrograms.addColumn("Program", 160);
  lvPrograms.addColumn("Folder", 180);
  lvPrograms.addColumn("Lock", 320);
  lvPrograms.addColumn("State", 80);
  lvPrograms.setAccessibleSource(*this);
  cbLock.setVisible(false);
  xDraw.setVisible(false);
  // On the list's own background; in a window worked with the keys alone,
  // it paints without taking the focus from the list, and keeps its own.
  cbClient.setColor(chrome::kContent);
  cbClient.setKeepsOthersFocus(true);
  cbClient.setHoldsFocus(true);
  cbClient.setVisible(false);
  for (ui::TXiButton* button : {&xDraw, &xAddWindow, &xAddFile, &xRemove, &xOK, &xCancel}) button->setTabStop(true);

  lvPrograms.onCheckAsked = [this](std::size_t row) { return row < edit_.size() && edit_.rows()[row].understood(); };
  lvPrograms.onChecked = [this](std::size_t row, bool on) {
    edit_.setOn(row, on);
    showRow(row);
  };
  lvPrograms.onSelectionChanged = [this] {
    lockChoices_.clear();
    placeRowControls();
  };
  lvPrograms.onScrolled = [this] { placeRowControls(); };
  lvPrograms.onKey = [this](WORD key) {
    if (key != VK_DELETE) return false;
    xRemoveClick();
    return true;
  };
  cbLock.onChange = [this](int index) {
    const auto row = selectedRow();
    if (row && index >= 0 && static_cast<std::size_t>(index) < lockChoices_.size())
      setRowLock(*row, lockChoices_[static_cast<std::size_t>(index)]);
  };
  xDraw.onClick = [this] { xDrawClick(); };
  cbClient.onClick = [this] {
    if (const auto row = selectedRow()) setRowClient(*row, cbClient.checked());
  };
  xAddWindow.onClick = [this] { xAddWindowClick(); };
  xAddFile.onClick = [this] { xAddFileClick(); };
  xRemove.onClick = [this] { xRemoveClick(); };
  xOK.onClick = [this] { xOKClick(); };
  xCancel.onClick = [this] { xCancelClick(); };
  xCancel.setCancel(true);
  if (lock::LockEngine* lockEngine = engine())
    lockEngine->setHeldProgramListener([this] {
      for (std::size_t row = 0; row < edit_.size(); ++row) showRow(row);
    });
}

TfPrograms::~TfPrograms() {
  if (lock::LockEngine* lockEngine = engine()) lockEngine->setHeldProgramListener({});
}

// A list the settings file could not give at start-up is read now: the
// window never shows (and OK never saves) an empty list in place of rows it
// has not seen. If it still cannot be read, the store has said why.
void TfPrograms::open() {
  if (visible()) {
    show();
    return;
  }
  settings::SettingsStore& store = settings::mainSettings();
  if (!store.programsKnown()) store.readProgramsOrReport(programList());
  if (!store.programsKnown()) return;
  edit_ = programs::ProgramRowsEdit(programList().rows());
  showRows();
  if (edit_.size() > 0) selectRow(0);
  show();
  lvPrograms.setFocus();
}

void TfPrograms::formActivate() { frame.placeCloseButton(); }

void TfPrograms::makePictures() {
  const int size = ui::systemMetric(SM_CXSMICON, dpi());
  pictures_.reset(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, static_cast<int>(edit_.size()), 1));
  lvPrograms.setPictures(pictures_.get());
}

void TfPrograms::showRows() {
  const std::optional<std::size_t> selected = selectedRow();
  lockChoices_.clear();
  lvPrograms.clearRows();
  makePictures();
  const int size = ui::systemMetric(SM_CXSMICON, dpi());
  const std::optional<std::size_t> held = heldRow();
  for (std::size_t i = 0; i < edit_.size(); ++i) {
    const lock::ProgramRow& row = edit_.rows()[i];
    const ui::UniqueIcon icon = programIcon(row.path, size);
    const int picture = icon && pictures_ ? ImageList_ReplaceIcon(pictures_.get(), -1, icon.get()) : -1;
    lvPrograms.addRow({lock::fileNameOf(row.path), programs::folderOf(row.path), programs::lockText(row),
                       programs::stateText(row, held == i)},
                      picture, row.on);
  }
  if (selected && *selected < edit_.size()) selectRow(*selected);
  placeRowControls();
}

void TfPrograms::showRow(std::size_t row) {
  if (row >= edit_.size() || row >= lvPrograms.rowCount()) return;
  const lock::ProgramRow& shown = edit_.rows()[row];
  lvPrograms.setCell(row, kLockColumn, programs::lockText(shown));
  lvPrograms.setCell(row, kStateColumn, programs::stateText(shown, heldRow() == row));
  if (lvPrograms.checked(row) != shown.on) lvPrograms.setChecked(row, shown.on);
  ui::ListView::rowChanged(lvPrograms.handle(), row);
  if (selectedRow() == row) placeRowControls();
}

void TfPrograms::selectRow(std::size_t row) {
  if (row >= lvPrograms.rowCount()) return;
  lvPrograms.selectRow(row);
  placeRowControls();
}

// The selected row's lock is chosen where it shows, in its Lock cell, with
// "Draw..." beside it for a drawn area and "Inside the window only" for its
// window; a row not understood cannot be edited, and one scrolled out of
// sight shows no choice.
void TfPrograms::placeRowControls() {
  const std::optional<std::size_t> row = selectedRow();
  bool shown = row && *row < edit_.size() && edit_.rows()[*row].understood();
  RECT cell{};
  if (shown) {
    cell = lvPrograms.cellRect(*row, kLockColumn);
    RECT header{};
    GetWindowRect(ListView_GetHeader(lvPrograms.handle()), &header);
    const SIZE client = lvPrograms.clientSize();
    shown = cell.top >= header.bottom - header.top && cell.bottom <= client.cy;
  }
  const bool drawn = shown && edit_.rows()[*row].lock == lock::ProgramLock::area;
  const bool window = shown && edit_.rows()[*row].lock == lock::ProgramLock::window;
  const HWND focus = GetFocus();
  if ((!shown && focus == cbLock.handle()) || (!drawn && focus == xDraw.handle()) ||
      (!window && focus == cbClient.handle()))
    lvPrograms.setFocus();
  cbLock.setVisible(shown);
  xDraw.setVisible(drawn);
  cbClient.setVisible(window);
  if (!shown) return;
  const int besideWidth = drawn    ? lvPrograms.scale(kDrawWidth)
                          : window ? cbClient.fittingWidth() + lvPrograms.scale(kSwitchMargin)
                                   : 0;
  const int cellHeight = cell.bottom - cell.top;
  const int boxHeight = cbLock.height();
  const int boxTop = cell.top + (cellHeight - boxHeight) / 2;
  showLockChoices(edit_.rows()[*row].lock);
  cbLock.setBounds({cell.left, boxTop, cell.right - cell.left - besideWidth,
                    boxHeight * (static_cast<int>(lockChoices_.size()) + 1)});
  if (drawn) xDraw.setBounds({cell.right - besideWidth, cell.top, besideWidth, cellHeight});
  if (!window) return;
  cbClient.setChecked(edit_.rows()[*row].client);
  cbClient.setBounds({cell.right - besideWidth, boxTop, besideWidth, boxHeight});
}

// The row's list offers the monitors there are, and the row's own lock
// should it name one past them. It is made again for another row or
// another count of monitors, but not when the user's choice in it changes
// the row's lock: a monitor the file named stays in the list until another
// row is selected, so the user can go back to it.
void TfPrograms::showLockChoices(lock::ProgramLock own) {
  const std::size_t monitors = lockChoice().monitors().size();
  auto shown = std::find(lockChoices_.begin(), lockChoices_.end(), own);
  if (shown == lockChoices_.end() || monitors != lockChoicesMonitors_) {
    lockChoices_ = programs::lockChoicesFor(own, monitors);
    lockChoicesMonitors_ = monitors;
    cbLock.clearChoices();
    for (const lock::ProgramLock lock : lockChoices_) cbLock.addChoice(std::string(lock::displayNameOf(lock)));
    shown = std::find(lockChoices_.begin(), lockChoices_.end(), own);
  }
  const auto index = static_cast<int>(shown - lockChoices_.begin());
  if (cbLock.choice() != index) cbLock.setChoice(index);
}

std::optional<std::size_t> TfPrograms::heldRow() const {
  const lock::LockEngine* lockEngine = engine();
  if (!lockEngine) return std::nullopt;
  return edit_.heldRow(lockEngine->heldProgram(), lock::sameProgram);
}

void TfPrograms::setRowLock(std::size_t row, lock::ProgramLock lock) {
  if (!edit_.setLock(row, lock)) return;
  showRow(row);
  placeRowControls();
}

void TfPrograms::setRowClient(std::size_t row, bool on) {
  if (edit_.setClient(row, on)) showRow(row);
}

void TfPrograms::add(const std::string& path) {
  const programs::AddResult result = edit_.add(path, lock::ProgramLock::window, lock::sameProgram);
  if (result.outcome == programs::AddOutcome::listFull) {
    tell("The list holds up to " + std::to_string(lock::kMaxProgramRows) +
         " programs: remove one before adding another.");
    return;
  }
  if (result.outcome == programs::AddOutcome::added) showRows();
  selectRow(result.row);
  lvPrograms.setFocus();
}

void TfPrograms::xAddWindowClick() { addPickedWindow(settings::pickWindow(*this)); }

// A window whose program cannot be told (one running as administrator) is
// explained in the words the settings window uses for the same case.
void TfPrograms::addPickedWindow(HWND picked) {
  if (!picked) return;
  const std::string path = WindowExePath(picked);
  if (path.empty()) {
    tell(settings::unknownProgramText());
    return;
  }
  add(path);
}

void TfPrograms::xAddFileClick() {
  if (const std::optional<std::string> path = askForProgramFile()) addProgramFile(*path);
}

void TfPrograms::addProgramFile(const std::string& path) {
  if (!path.empty()) add(path);
}

std::optional<std::string> TfPrograms::askForProgramFile() const {
  const ui::UniqueModule dialogs = loadSystemLibrary(L"comdlg32.dll");
  const auto openDialog = dialogs ? reinterpret_cast<decltype(&GetOpenFileNameW)>(
                                        reinterpret_cast<void*>(GetProcAddress(dialogs.get(), "GetOpenFileNameW")))
                                  : nullptr;
  if (!openDialog) {
    tell("Zentaro cannot show the system's file dialog here.");
    return std::nullopt;
  }
  std::wstring file(kFileNameRoom, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = handle();
  dialog.lpstrFilter = L"Programs (*.exe)\0*.exe\0All files (*.*)\0*.*\0";
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = kFileNameRoom;
  dialog.lpstrTitle = L"Add a program";
  dialog.lpstrDefExt = L"exe";
  dialog.Flags =
      OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT;
  if (!openDialog(&dialog)) return std::nullopt;
  return ui::narrow(file.c_str());
}

void TfPrograms::xRemoveClick() {
  const std::optional<std::size_t> row = selectedRow();
  if (!row) return;
  edit_.remove(*row);
  showRows();
  if (edit_.size() > 0) selectRow(std::min(*row, edit_.size() - 1));
  lvPrograms.setFocus();
}

// The overlay's drawing belongs to this row alone: the settings window's
// own pending grab, which its OK would apply, is left as it was.
void TfPrograms::xDrawClick() {
  const std::optional<std::size_t> row = selectedRow();
  if (!row || *row >= edit_.size() || edit_.rows()[*row].lock != lock::ProgramLock::area) return;
  settings::measureForGrab(lockChoice().monitors());
  PendingGrab& grab = pendingGrab();
  const PendingGrab settingsGrab = grab;
  grab.AreaGrabbed = false;
  const ui::Rect drawn = settings::grabArea(*this);
  const bool made = grab.AreaGrabbed;
  grab.AreaGrabbed = settingsGrab.AreaGrabbed;
  grab.GrabRect = settingsGrab.GrabRect;
  if (made && edit_.setArea(*row, UserRect::of(drawn))) showRow(*row);
}

// A file that cannot be written is reported; the window still closes with
// the list in force, as the settings window does.
void TfPrograms::xOKClick() {
  lock::ProgramList& list = programList();
  list.setRows(edit_.rows());
  try {
    settings::mainSettings().savePrograms(list);
  } catch (...) {
    ui::application().handleException();
  }
  if (lock::LockEngine* lockEngine = engine(); lockEngine && lockEngine->locked()) lockEngine->step();
  close();
}

void TfPrograms::xCancelClick() { close(); }

// The window's keys: Tab between its controls, Enter for the focused button
// or OK, Escape closing an open lock list before it cancels the window.
bool TfPrograms::formKeyDown(WPARAM key) {
  switch (key) {
    case VK_TAB:
      moveFocus(GetKeyState(VK_SHIFT) < 0);
      return true;
    case VK_RETURN: {
      if (cbLock.droppedDown()) return false;
      const HWND focus = GetFocus();
      for (ui::TXiButton* button : {&xDraw, &xAddWindow, &xAddFile, &xRemove, &xCancel})
        if (focus == button->handle()) {
          button->click();
          return true;
        }
      xOKClick();
      return true;
    }
    case VK_ESCAPE:
      if (!cbLock.droppedDown()) return false;
      cbLock.closeList();
      return true;
    default:
      return false;
  }
}

void TfPrograms::moveFocus(bool backwards) {
  std::vector<ui::Control*> order{&lvPrograms, &cbLock,  &xDraw, &cbClient, &xAddWindow,
                                  &xAddFile,   &xRemove, &xOK,   &xCancel};
  order.erase(std::remove_if(order.begin(), order.end(), [](ui::Control* c) { return !c->showing(); }), order.end());
  if (order.empty()) return;
  const HWND focus = GetFocus();
  const auto current =
      std::find_if(order.begin(), order.end(), [focus](ui::Control* c) { return c->handle() == focus; });
  const auto count = static_cast<std::ptrdiff_t>(order.size());
  std::ptrdiff_t next = current == order.end() ? 0 : (current - order.begin()) + (backwards ? count - 1 : 1);
  order[static_cast<std::size_t>(next % count)]->setFocus();
}

void TfPrograms::tell(const std::string& text) const {
  MessageBoxW(handle(), ui::wide(text).c_str(), L"Zentaro", MB_OK | MB_ICONINFORMATION);
}

LONG TfPrograms::accessibleRole() const { return ROLE_SYSTEM_LIST; }

std::string TfPrograms::accessibleName() const { return "Programs"; }

LONG TfPrograms::partCount() const { return static_cast<LONG>(std::min(edit_.size(), lvPrograms.rowCount())); }

ui::AccessiblePart TfPrograms::part(LONG id) const {
  const auto row = static_cast<std::size_t>(id - 1);
  const lock::ProgramRow& shown = edit_.rows()[row];
  RECT area{};
  area.left = LVIR_BOUNDS;
  SendMessageW(lvPrograms.handle(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&area));
  LONG state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
  if (shown.on) state |= STATE_SYSTEM_CHECKED;
  if (selectedRow() == row) state |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
  return {ROLE_SYSTEM_LISTITEM, programs::accessibleRowText(shown, heldRow() == row), area,
          shown.understood() ? kSwitchAction : nullptr, state};
}

void TfPrograms::doDefaultAction(LONG id) {
  const auto row = static_cast<std::size_t>(id - 1);
  if (row < edit_.size() && edit_.setOn(row, !edit_.rows()[row].on)) showRow(row);
}
