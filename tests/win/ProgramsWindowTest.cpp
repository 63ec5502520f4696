// The Programs window in process: the list it shows, adding from the picker
// and from the system's file dialog, a row's lock and drawn area, the
// switch, removing, OK and Cancel, and all of it by keyboard alone.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <dlgs.h>
#include <oleacc.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lock/ProcessPath.h"
#include "lock/ProgramMatch.h"
#include "picker/uselectWindow.h"
#include "programs/uprograms.h"
#include "settings/SettingsStore.h"
#include "settings/WindowPick.h"
#include "tests/win/AppFixture.h"
#include "tests/win/ModalStep.h"

using namespace testsupport;
using lock::ProgramLock;
using lock::ProgramRow;

namespace {

// Drives the Programs window through real messages, clicks and keys, then compares three places:
// the cells it shows, its own copy of the rows in edits(), and programList() with the settings
// file behind it. Edits stay in the window's copy until OK carries them to the list and the file;
// Cancel, Escape and the close button drop them. The fixture finds the window and its list, and
// each test sets the rows before it opens the window. Steps that open a dialog, the picker or the
// overlay prepare their answer first, because the call that opens it returns only after it closes.
struct DialogSearch {
  HWND owner;
  HWND found = nullptr;
};

// EnumThreadWindows calls this for each top-level window of the thread until it returns FALSE, so
// the first match ends the search. "#32770" is the class the system gives its dialogs; the
// visibility and owner checks pass over dialogs not shown yet and those of other windows.
BOOL CALLBACK matchDialog(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<DialogSearch*>(data);
  if (className(window) != "#32770" || !IsWindowVisible(window) || GetWindow(window, GW_OWNER) != search->owner)
    return TRUE;
  search->found = window;
  return FALSE;
}

// A system dialog (message box, file dialog) of this thread owned by `owner`.
HWND dialogOwnedBy(HWND owner) {
  DialogSearch search{owner};
  // The return value is of no use here, as it is FALSE also when the callback stops at a match.
  // The result comes through the struct, where `found` stays null if nothing matched, so callers
  // can poll this until a dialog shows.
  EnumThreadWindows(GetCurrentThreadId(), matchDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Reads at most 1023 characters. The buffer starts zeroed, so a control that is not there gives an
// empty string.
std::string dialogText(HWND dialog, int id) {
  wchar_t text[1024]{};
  GetDlgItemTextW(dialog, id, text, static_cast<int>(std::size(text)));
  return ui::narrow(text);
}

// The path the window should find for any window made by the tests, since those belong to this
// very process.
std::string thisProgram() {
  wchar_t path[MAX_PATH]{};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return ui::narrow(path);
}

// Fields not named here keep their defaults, so a row built this way can be compared whole with
// one read back from the file.
ProgramRow row(std::string path, ProgramLock lock, bool on = true) {
  ProgramRow r;
  r.path = std::move(path);
  r.lock = lock;
  r.on = on;
  return r;
}

// A row in the state of one whose lock word could not be read: the problem is set and the stored
// section and text are kept beside it. The window shows it as "Not understood" and lets the user
// only remove it.
ProgramRow notUnderstood(std::string path) {
  ProgramRow r = row(std::move(path), ProgramLock::window);
  r.problem = lock::RowProblem::unknownLock;
  r.storedWord = "sideways";
  r.storedSection = "Program3";
  // Built from r.path, because `path` was moved from above and no longer holds the text.
  r.storedText = "path=" + r.path + "\r\nlock=sideways\r\n";
  return r;
}

constexpr char kGame[] = "C:\\Games\\game.exe";
constexpr char kTool[] = "C:\\Tools\\tool.exe";

class ProgramsWindowTest : public AppFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first: the pointers below are taken from the forms it leaves ready.
    AppFixture::SetUp();
    window = forms().fPrograms;
    list = &window->lvPrograms;
  }

  // As from the tray menu, which brings the program forward before it
  // opens.
  void open() {
    SetForegroundWindow(StartForm->handle());
    StartForm->programsClick();
    // Visible alone is not enough: the tests send keys next, and those go to the active window.
    ASSERT_TRUE(pumpUntil([&] { return window->visible() && window->active(); }))
        << "the window did not open: visible " << window->visible() << ", in front " << className(GetForegroundWindow())
        << ", active " << className(GetActiveWindow()) << ", enabled " << IsWindowEnabled(window->handle());
  }

  // The four columns in order: file name, folder, lock, state, such as "game.exe", "C:\Games\",
  // "Monitor 2", "Off".
  std::vector<std::string> cells(std::size_t row) const {
    std::vector<std::string> shown;
    for (int column = 0; column < 4; ++column) shown.push_back(list->cell(row, column));
    return shown;
  }

  // The check box as a click on it changes it: through the list, which
  // asks the window first.
  void clickSwitch(std::size_t row, bool on) {
    LVITEMW item{};
    // The mask limits the change to the check box image, so the row's selection and focus stay as
    // they are.
    item.stateMask = LVIS_STATEIMAGEMASK;
    // State images count from 1: image 1 is the empty box and image 2 the checked one. For `on`
    // the macro shifts 2 left by 12 bits, which gives 0x2000.
    item.state = INDEXTOSTATEIMAGEMASK(on ? 2 : 1);
    SendMessageW(list->handle(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  }

  // The row's lock list as it reads, and the lock it shows.
  std::vector<std::string> lockList() const {
    // Read in the order of the list, so an index into the result is also the place in the combo
    // box; chooseLock relies on this.
    std::vector<std::string> names;
    for (int i = 0; i < window->cbLock.choiceCount(); ++i) names.push_back(window->cbLock.choiceText(i));
    return names;
  }
  std::string shownLock() const {
    const std::optional<int> index = window->cbLock.choice();
    return index ? window->cbLock.choiceText(*index) : "(none)";
  }

  // A choice in the lock's list as the user makes it, found by the name it
  // shows: the list tells its parent, the program list, of the change.
  void chooseLock(ProgramLock lock) {
    const HWND box = window->cbLock.handle();
    const std::vector<std::string> names = lockList();
    const auto at = std::find(names.begin(), names.end(), lock::displayNameOf(lock));
    ASSERT_NE(at, names.end()) << lock::displayNameOf(lock) << " is not offered";
    // CB_SETCURSEL changes the choice without a CBN_SELCHANGE, which the system sends only for a
    // user's choice. The WM_COMMAND after it supplies that notice; without it the row's lock would
    // stay as it was.
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(at - names.begin()), 0);
    SendMessageW(list->handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box));
  }

  // The picker opened by "Add from a window...", answering `picked`.
  HWND addFromPicker(HWND picked) {
    TFselectWindow& picker = *forms().FselectWindow;
    HWND owner = nullptr;
    // Set up before the click below, which comes back only once the picker has closed. The step
    // therefore runs inside the click, and `owner` is filled by the time it is returned.
    whenReady([&] { return picker.Panel2.visible(); },
              [&] {
                // Read while the picker is still open, the time at which its owner matters.
                owner = GetWindow(picker.handle(), GW_OWNER);
                // The answer is put in place before close(), so that the code waiting for the
                // picker finds it when the picker goes.
                pickerState().PickedWindow = picked;
                pickerState().PickMade = 1;
                picker.close();
              });
    window->xAddWindow.click();
    return owner;
  }

  // What a screen reader reads for a row (numbered from 1).
  std::string accessibleRow(long id) const {
    // Asks through the same interface screen readers use, so the test sees the row's spoken name
    // and not only its cells. Ids start at 1: accessibleRow(2) reads the row that cells(1) shows.
    IAccessible* rows = nullptr;
    if (FAILED(AccessibleObjectFromWindow(list->handle(), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&rows))))
      return "(no accessible object)";
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = id;
    BSTR name = nullptr;
    std::string read;
    // A call can succeed without a name (S_FALSE and a null string), so both are checked. The
    // length comes from the BSTR itself, not from a search for its end.
    if (rows->get_accName(child, &name) == S_OK && name) read = ui::narrow(std::wstring(name, SysStringLen(name)));
    // Freeing a null BSTR does nothing, so this line serves the case without a name too.
    SysFreeString(name);
    rows->Release();
    return read;
  }

  // Reads the file anew into a list of its own, so a test sees what was really written and not
  // what the program still holds in memory.
  std::vector<ProgramRow> storedRows() const {
    lock::ProgramList stored;
    settings::SettingsStore(settingsPath()).readProgramsOrReport(stored);
    return stored.rows();
  }

  // Both point at objects the fixture does not own; `list` is a member of the window.
  TfPrograms* window = nullptr;
  ui::ListView* list = nullptr;
};

}  // namespace

TEST_F(ProgramsWindowTest, TheTrayOpensTheListAsItStandsAndBringsAnOpenWindowForward) {
  // One row that is switched off and one not understood, which is on by default: the first must be
  // switchable, the second must refuse.
  programList().setRows({row(kGame, ProgramLock::monitor2, false), notUnderstood(kTool)});
  open();
  EXPECT_EQ(window->text(), "Programs");
  ASSERT_EQ(list->rowCount(), 2u);
  EXPECT_EQ(cells(0), (std::vector<std::string>{"game.exe", "C:\\Games\\", "Monitor 2", "Off"}));
  EXPECT_FALSE(list->checked(0));
  EXPECT_EQ(cells(1), (std::vector<std::string>{"tool.exe", "C:\\Tools\\", "unknown lock", "Not understood"}));

  // The row starts checked, so a check mark still there after this shows that the window refused
  // the change.
  clickSwitch(1, false);
  EXPECT_TRUE(list->checked(1)) << "a row not understood cannot be switched";
  window->selectRow(1);
  EXPECT_FALSE(window->cbLock.visible()) << "nor can its lock be chosen";
  window->selectRow(0);
  EXPECT_TRUE(window->cbLock.visible());
  EXPECT_EQ(shownLock(), "Monitor 2");

  // Switching the row on empties its state cell, which read "Off" above.
  clickSwitch(0, true);
  EXPECT_EQ(cells(0)[3], "");
  // Another window of the program is shown, so that the second click on the tray has to bring the
  // Programs window forward again.
  fmain->show();
  StartForm->programsClick();
  ASSERT_TRUE(pumpUntil([&] { return window->active(); })) << "a second click brings the window forward";
  EXPECT_TRUE(list->checked(0)) << "with the user's edits kept";
  EXPECT_FALSE(programList().rows()[0].on) << "the list changes only on OK";
  window->xCancelClick();
  fmain->close();
}

TEST_F(ProgramsWindowTest, AddFromAWindowTakesItsProgramOnceAndExplainsOneItCannotTell) {
  programList().setRows({row(kGame, ProgramLock::monitor1)});
  open();
  ui::Form target({.className = "TPickTarget", .caption = "Picked window", .clientWidth = 100, .clientHeight = 80});

  EXPECT_EQ(addFromPicker(target.handle()), window->handle()) << "the picker is owned by the Programs window";
  ASSERT_EQ(list->rowCount(), 2u);
  // The picked window was made by this process, so the row must carry the test program's own path.
  EXPECT_EQ(window->edits().rows()[1].path, thisProgram());
  EXPECT_EQ(cells(1)[2], "Its window");
  EXPECT_EQ(window->selectedRow(), 1u);

  // Moves the selection away from the row just added; otherwise the check below that row 1 is
  // selected would hold without any work by the window.
  window->selectRow(0);
  addFromPicker(target.handle());
  EXPECT_EQ(list->rowCount(), 2u) << "a program listed already is not added twice";
  EXPECT_EQ(window->selectedRow(), 1u) << "its row is selected instead";

  // The form dies at the end of the block, which leaves the handle of a window that no longer
  // exists: one whose program cannot be told.
  HWND gone = nullptr;
  {
    ui::Form closed({.className = "TGoneTarget", .caption = "Gone", .clientWidth = 100, .clientHeight = 80});
    gone = closed.handle();
  }
  std::string told;
  HWND boxOwner = nullptr;
  whenReady([&] { return dialogOwnedBy(window->handle()) != nullptr; },
            [&] {
              const HWND box = dialogOwnedBy(window->handle());
              boxOwner = GetWindow(box, GW_OWNER);
              told = dialogText(box, 0xFFFF);
              // Posted, not sent, so the step returns first and the box handles the click in its
              // own message loop. Once it closes, addPickedWindow goes on.
              PostMessageW(box, WM_COMMAND, IDOK, 0);
            });
  window->addPickedWindow(gone);
  EXPECT_EQ(told, settings::unknownProgramText());
  EXPECT_EQ(boxOwner, window->handle());
  EXPECT_EQ(list->rowCount(), 2u);
  window->xCancelClick();
}

// A folder and a name outside the ANSI code page reach the row whole.
TEST_F(ProgramsWindowTest, AddAProgramFileTakesTheFileTheSystemDialogGives) {
  const std::wstring folder = ui::wide(AppFolder() + "Прог ü 日本");
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring file = folder + L"\\" + ui::wide("記事.exe");
  // A real file has to be there, since the dialog is given its full path as a user would type it.
  ASSERT_TRUE(CopyFileW(ui::wide(thisProgram()).c_str(), file.c_str(), FALSE));
  open();

  HWND dialogOwner = nullptr;
  whenReady([&] { return dialogOwnedBy(window->handle()) != nullptr; },
            [&] {
              const HWND dialog = dialogOwnedBy(window->handle());
              dialogOwner = GetWindow(dialog, GW_OWNER);
              // The file name box: a combo box in the newer dialog, an edit
              // in the older.
              const int nameBox = GetDlgItem(dialog, cmb13) ? cmb13 : edt1;
              SetDlgItemTextW(dialog, nameBox, file.c_str());
              PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            });
  window->xAddFile.click();
  EXPECT_EQ(dialogOwner, window->handle());
  ASSERT_EQ(list->rowCount(), 1u);
  EXPECT_EQ(cells(0)[0], "記事.exe");
  EXPECT_EQ(cells(0)[1], ui::narrow(folder) + "\\");
  EXPECT_EQ(cells(0)[2], "Its window");

  // Goes past the dialog straight to the adding, with the same path: the check for a duplicate
  // belongs to the adding and not to the dialog.
  window->addProgramFile(ui::narrow(file));
  EXPECT_EQ(list->rowCount(), 1u) << "the same file is not listed twice";
  window->xOKClick();
  ASSERT_EQ(storedRows().size(), 1u);
  EXPECT_EQ(storedRows()[0].path, ui::narrow(file));
  // The file goes first, because only an empty folder can be removed.
  DeleteFileW(file.c_str());
  RemoveDirectoryW(folder.c_str());
}

TEST_F(ProgramsWindowTest, ARowsLockIsChosenInTheRowAndItsAreaDrawnOnTheOverlay) {
  programList().setRows({row(kGame, ProgramLock::window), row(kTool, ProgramLock::monitor1)});
  // Cleared beforehand, so that the check after the drawing shows that the row's area did not pass
  // through the settings window's grab.
  pendingGrab().AreaGrabbed = false;
  open();
  window->selectRow(1);
  EXPECT_FALSE(window->xDraw.visible());
  chooseLock(ProgramLock::area);
  EXPECT_EQ(cells(1)[2], "Drawn area: not drawn yet");
  ASSERT_TRUE(window->xDraw.visible()) << "a drawn area's row offers Draw...";

  const HWND overlay = fGrab->handle();
  HWND overlayOwner = nullptr;
  const POINT from{px(300), px(200)};
  const POINT to{px(700), px(500)};
  // The script drives the mouse while xDraw.click() below waits for the overlay to close.
  InputScript drag({[&] {
                      const bool shown = waitUntil([&] { return IsWindowVisible(overlay) != FALSE; }, 5000);
                      overlayOwner = GetWindow(overlay, GW_OWNER);
                      // If the overlay does not show within 5 seconds it is told to close, so the
                      // click cannot wait for ever and the test fails at its checks instead.
                      if (!shown) PostMessageW(overlay, WM_CLOSE, 0, 0);
                    },
                    [&] { moveMouse(from); }, [&] { buttonAt(MOUSEEVENTF_LEFTDOWN, from); },
                    [&] {
                      // A stop halfway makes the drag a movement and not a jump: unscaled, from
                      // 300,200 through 500,350 to 700,500.
                      moveMouse({(from.x + to.x) / 2, (from.y + to.y) / 2});
                    },
                    [&] { moveMouse(to); }, [&] { buttonAt(MOUSEEVENTF_LEFTUP, to); },
                    [&] {
                      if (!waitUntil([&] { return !IsWindowVisible(overlay); }, 3000))
                        PostMessageW(overlay, WM_CLOSE, 0, 0);
                    }},
                   150);
  window->xDraw.click();
  EXPECT_EQ(overlayOwner, window->handle()) << "the overlay is owned by the Programs window";
  // UserRect takes left, right, top, bottom, while the cell reads corner by corner. Unscaled,
  // {300, 700, 200, 500} shows as "300,200 - 700,500".
  const UserRect drawn{from.x, to.x, from.y, to.y};
  EXPECT_EQ(window->edits().rows()[1].area, drawn);
  EXPECT_EQ(cells(1)[2], "Drawn area: " + std::to_string(from.x) + "," + std::to_string(from.y) + " - " +
                             std::to_string(to.x) + "," + std::to_string(to.y));
  EXPECT_FALSE(pendingGrab().AreaGrabbed) << "the settings window's pending grab is not this row's";
  EXPECT_EQ(window->edits().rows()[0].lock, ProgramLock::window) << "the other row is untouched";

  window->xOKClick();
  EXPECT_FALSE(window->visible());
  ASSERT_EQ(programList().rows().size(), 2u);
  EXPECT_EQ(programList().rows()[1].lock, ProgramLock::area);
  EXPECT_EQ(programList().rows()[1].area, drawn);
  // Whole rows are compared, so the file must hold the lock and the area just as the list does.
  EXPECT_EQ(storedRows(), programList().rows());
}

// The switch shows beside the lock of a row held to its window, and only
// there; the mouse and the keyboard reach it, and OK stores it with the row.
TEST_F(ProgramsWindowTest, InsideTheWindowOnlyIsSwitchedInAWindowRowAndStoredWithIt) {
  programList().setRows({row(kGame, ProgramLock::window), row(kTool, ProgramLock::monitor1)});
  open();
  window->selectRow(1);
  EXPECT_FALSE(window->cbClient.visible()) << "a monitor's row";
  window->selectRow(0);
  ASSERT_TRUE(window->cbClient.visible());
  EXPECT_FALSE(window->cbClient.checked());
  RECT box{};
  GetWindowRect(window->cbClient.handle(), &box);
  RECT lockList{};
  GetWindowRect(window->cbLock.handle(), &lockList);
  EXPECT_LE(lockList.right, box.left) << "beside the row's lock, not under it";
  RECT cell = list->cellRect(0, 2);
  // cellRect answers in the list's own coordinates, while GetWindowRect gave screen ones. A RECT
  // is mapped as its two corner points, hence the 2.
  MapWindowPoints(list->handle(), HWND_DESKTOP, reinterpret_cast<POINT*>(&cell), 2);
  EXPECT_LE(box.right, cell.right) << "inside the Lock cell";

  // Aims near the left end of the switch and at half its height, where the box itself is drawn.
  clickAt({box.left + px(10), (box.top + box.bottom) / 2});
  ASSERT_TRUE(pumpUntil([&] { return window->edits().rows()[0].client; })) << "a click switches it";
  EXPECT_EQ(cells(0)[2], "Its window, inside only");
  // The switch is hidden for this lock, but the row keeps its setting, which the return to "Its
  // window" brings back.
  chooseLock(ProgramLock::windowMonitor);
  EXPECT_FALSE(window->cbClient.visible());
  chooseLock(ProgramLock::window);
  EXPECT_TRUE(window->cbClient.checked()) << "back to its window, as it was";

  list->setFocus();
  pressKey(VK_TAB);
  ASSERT_TRUE(pumpUntil([&] { return window->cbLock.focused(); }));
  pressKey(VK_TAB);
  ASSERT_TRUE(pumpUntil([&] { return window->cbClient.focused(); })) << "Tab reaches the switch";
  pressKey(VK_SPACE);
  ASSERT_TRUE(pumpUntil([&] { return !window->edits().rows()[0].client; })) << "Space switches it";
  // Time for a late change of focus to happen, such as one caused by redrawing the row, before the
  // focus is checked.
  pumpFor(200);
  EXPECT_TRUE(window->cbClient.focused()) << "and it keeps the focus";
  // Switched on again, so that OK has a value other than the default to store.
  pressKey(VK_SPACE);
  ASSERT_TRUE(pumpUntil([&] { return window->edits().rows()[0].client; }));

  window->xOKClick();
  ASSERT_EQ(programList().rows().size(), 2u);
  EXPECT_TRUE(programList().rows()[0].client);
  EXPECT_EQ(storedRows(), programList().rows());
}

// A list written on a larger desk may name a monitor this one lacks: its
// row shows it and keeps it, the user can come back to it, and no other
// row is offered it. The list's places map to locks through what it
// offers, not through the order of all locks.
TEST_F(ProgramsWindowTest, ARowsListOffersTheMonitorsThereAreAndKeepsOneNamedPastThem) {
  if (lockChoice().monitors().size() != 2) GTEST_SKIP() << "needs two monitors";
  programList().setRows({row(kGame, ProgramLock::monitor5), row(kTool, ProgramLock::window)});
  open();
  window->selectRow(0);
  const std::vector<std::string> desk{"Its window", "Its window's monitor", "Monitor 1", "Monitor 2", "Drawn area"};
  // Monitor 5 stands before "Drawn area" and moves it from place 4 to place 5, counted from 0. The
  // same place thus means different locks in the two rows' lists.
  const std::vector<std::string> withFive{"Its window", "Its window's monitor", "Monitor 1", "Monitor 2", "Monitor 5",
                                          "Drawn area"};
  EXPECT_EQ(lockList(), withFive);
  EXPECT_EQ(shownLock(), "Monitor 5");
  EXPECT_EQ(cells(0)[2], "Monitor 5");

  window->selectRow(1);
  EXPECT_EQ(lockList(), desk) << "monitor 5 is offered to its own row alone";
  // Place 4 in this row's list, which would be monitor 5 in the first row's. A mapping that mixed
  // up the two lists would fail here.
  chooseLock(ProgramLock::area);
  EXPECT_EQ(window->edits().rows()[1].lock, ProgramLock::area);
  EXPECT_EQ(shownLock(), "Drawn area");

  window->selectRow(0);
  // From here on the row's current lock no longer names monitor 5, so the list must remember it
  // from elsewhere to go on offering it.
  chooseLock(ProgramLock::monitor1);
  EXPECT_EQ(window->edits().rows()[0].lock, ProgramLock::monitor1);
  EXPECT_EQ(lockList(), withFive) << "the user can go back to monitor 5";
  chooseLock(ProgramLock::monitor5);
  EXPECT_EQ(window->edits().rows()[0].lock, ProgramLock::monitor5);

  window->xOKClick();
  const std::vector<ProgramRow> stored = storedRows();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].lock, ProgramLock::monitor5);
  EXPECT_EQ(stored[1].lock, ProgramLock::area);
}

TEST_F(ProgramsWindowTest, ThreeMonitorsARowCanBeHeldToEachMonitor) {
  const std::size_t monitors = lockChoice().monitors().size();
  if (monitors < 3) GTEST_SKIP() << "needs three monitors";
  programList().setRows({row(kGame, ProgramLock::window)});
  open();
  std::vector<std::string> expected{"Its window", "Its window's monitor"};
  // The list stops at the highest monitor number a lock can name, even on a larger desk. With
  // three monitors it has six entries: two for the window, three monitors and the drawn area.
  for (std::size_t n = 1; n <= std::min(monitors, lock::kMaxMonitorNumber); ++n)
    expected.push_back("Monitor " + std::to_string(n));
  expected.push_back("Drawn area");
  EXPECT_EQ(lockList(), expected);
  chooseLock(ProgramLock::monitor3);
  EXPECT_EQ(cells(0)[2], "Monitor 3");
  window->xOKClick();
  ASSERT_EQ(storedRows().size(), 1u);
  EXPECT_EQ(storedRows()[0].lock, ProgramLock::monitor3);
  EXPECT_NE(readFile(settingsPath()).find("lock=monitor3"), std::string::npos);
}

TEST_F(ProgramsWindowTest, OkKeepsTheEditsAndCancelDropsThem) {
  const std::vector<ProgramRow> start{row(kGame, ProgramLock::window), row(kTool, ProgramLock::monitor1),
                                      notUnderstood("C:\\Old\\old.exe")};
  programList().setRows(start);
  // Saved first, so that the file and the list agree at the start and an unchanged file can be
  // compared byte for byte after a close that drops the edits.
  settings::mainSettings().savePrograms(programList());
  const std::string savedFile = readFile(settingsPath());

  struct Case {
    const char* name;
    std::function<void(TfPrograms&)> close;
    bool kept;
  };
  // OK comes last because it changes the list: every case expects to open on the three starting
  // rows.
  const Case cases[] = {
      {"Cancel", [](TfPrograms& w) { w.xCancel.click(); }, false},
      {"the caption's close button", [](TfPrograms& w) { w.frame.xClose.click(); }, false},
      {"OK", [](TfPrograms& w) { w.xOK.click(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    ASSERT_EQ(list->rowCount(), 3u);
    clickSwitch(0, false);
    window->selectRow(2);
    window->xRemoveClick();
    ASSERT_EQ(list->rowCount(), 2u) << "a row not understood can be removed";
    EXPECT_FALSE(programList().rows()[0].on == false) << "nothing changes before OK";
    c.close(*window);
    EXPECT_FALSE(window->visible());
    // The system hands the front to another window once this one hides,
    // and may do it after an immediate reopening: the next opening waits
    // for it, as a user's next click on the tray would.
    pumpUntil([&] { return GetForegroundWindow() != window->handle() && GetActiveWindow() != window->handle(); });
    if (!c.kept) {
      EXPECT_EQ(programList().rows(), start);
      EXPECT_EQ(readFile(settingsPath()), savedFile);
      continue;
    }
    // Both edits at once: the first row is off and the third, the one not understood, is gone.
    const std::vector<ProgramRow> kept{row(kGame, ProgramLock::window, false), row(kTool, ProgramLock::monitor1)};
    EXPECT_EQ(programList().rows(), kept);
    EXPECT_EQ(storedRows(), kept);
  }
}

TEST_F(ProgramsWindowTest, AnUnwritableFileIsReportedAndTheListStillTakesTheEdits) {
  open();
  window->addProgramFile(kGame);
  // Read-only just for the time of OK. It is lifted before the checks, so the file can be written
  // and removed again whatever they find.
  SetFileAttributesW(ui::wide(settingsPath()).c_str(), FILE_ATTRIBUTE_READONLY);
  window->xOKClick();
  SetFileAttributesW(ui::wide(settingsPath()).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(errors.size(), 1u) << "the write failure is reported";
  EXPECT_FALSE(window->visible());
  ASSERT_EQ(programList().rows().size(), 1u);
  EXPECT_EQ(programList().rows()[0].path, kGame);
}

// Every step by keys, as a user without a mouse takes them.
TEST_F(ProgramsWindowTest, TheKeyboardAloneSwitchesChoosesRemovesAndConfirms) {
  programList().setRows(
      {row(kGame, ProgramLock::window), row(kTool, ProgramLock::window), row("C:\\Old\\old.exe", ProgramLock::window)});
  open();
  ASSERT_TRUE(list->focused()) << "the list has the focus when the window opens";
  EXPECT_EQ(window->selectedRow(), 0u);

  pressKey(VK_DOWN);
  ASSERT_TRUE(pumpUntil([&] { return window->selectedRow() == 1u; })) << "arrows move in the list";
  pressKey(VK_SPACE);
  ASSERT_TRUE(pumpUntil([&] { return !window->edits().rows()[1].on; })) << "Space switches the row off";

  pressKey(VK_TAB);
  ASSERT_TRUE(pumpUntil([&] { return window->cbLock.focused(); })) << "Tab reaches the row's lock";
  // In a closed list Down takes the next choice at once: from "Its window" to "Its window's
  // monitor".
  pressKey(VK_DOWN);
  ASSERT_TRUE(pumpUntil([&] { return window->edits().rows()[1].lock == ProgramLock::windowMonitor; }));

  // The round starts from the row's lock, which has the focus, and ends at the list. The
  // inside-only switch is not in it, since the row is now held to its window's monitor and the
  // switch is hidden; nor is Draw..., which belongs to a drawn area.
  const std::vector<ui::Control*> tabOrder{&window->xAddWindow, &window->xAddFile, &window->xRemove,
                                           &window->xOK,        &window->xCancel,  &window->lvPrograms};
  for (ui::Control* next : tabOrder) {
    pressKey(VK_TAB);
    EXPECT_TRUE(pumpUntil([&] { return next->focused(); })) << "Tab goes round: " << next->text();
  }
  // Works because the round left the focus in the list, with row 1 still selected.
  pressKey(VK_DOWN);
  ASSERT_TRUE(pumpUntil([&] { return window->selectedRow() == 2u; }));
  pressKey(VK_DELETE);
  ASSERT_TRUE(pumpUntil([&] { return window->edits().size() == 2u; })) << "Delete removes the selected row";

  // Shift is held down over the whole Tab press and released after it, or the later keys would
  // arrive shifted. From the list, the first in the order, going back leads to Cancel, the last.
  sendKey(VK_SHIFT, true);
  pressKey(VK_TAB);
  sendKey(VK_SHIFT, false);
  EXPECT_TRUE(pumpUntil([&] { return window->xCancel.focused(); })) << "Shift+Tab goes back";

  pressKey(VK_ESCAPE);
  ASSERT_TRUE(pumpUntil([&] { return !window->visible(); }));
  EXPECT_EQ(programList().rows().size(), 3u) << "Escape drops the changes";

  // Escape dropped the first edits, so row 1 is on again and one Space must switch it off as
  // before.
  open();
  pressKey(VK_DOWN);
  pressKey(VK_SPACE);
  ASSERT_TRUE(pumpUntil([&] { return !window->edits().rows()[1].on; }));
  pressKey(VK_RETURN);
  ASSERT_TRUE(pumpUntil([&] { return !window->visible(); })) << "Enter is OK";
  EXPECT_FALSE(programList().rows()[1].on);
  EXPECT_EQ(storedRows(), programList().rows());
}

// The engine tells the window whenever the row that holds changes: this
// test's own program is listed, so its windows in front bring its row.
TEST_F(ProgramsWindowTest, TheRowWhoseLockHoldsNowIsMarkedWhileItHolds) {
  // The test's own row comes second, so the mark must be found by program and not just land on the
  // first row.
  programList().setRows({row(kGame, ProgramLock::window), row(thisProgram(), ProgramLock::monitor1)});
  chooseMode(1);
  open();
  EXPECT_EQ(cells(1)[3], "") << "nothing holds while the lock is off";
  StartForm->LockKurzorClick();
  ASSERT_TRUE(StartForm->locked());
  // Waited for, because the mark appears only after the engine has looked at the window in front
  // and told this window.
  ASSERT_TRUE(pumpUntil([&] { return cells(1)[3] == "Holds now"; }))
      << "held program: " << forms().lockEngine->heldProgram();
  EXPECT_EQ(cells(0)[3], "");
  // The spoken name joins what a sighted user sees in the cells and the check box: file, folder,
  // lock, on or off, and the mark.
  EXPECT_EQ(accessibleRow(2),
            lock::fileNameOf(thisProgram()) + ", " + programs::folderOf(thisProgram()) + ", Monitor 1, on, holds now");
  StartForm->LockKurzorClick();
  EXPECT_TRUE(pumpUntil([&] { return cells(1)[3].empty(); })) << "the mark goes with the lock";
  window->xCancelClick();
}
