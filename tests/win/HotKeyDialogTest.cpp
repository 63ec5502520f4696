// The shortcuts dialog on real windows with real key presses: its fields'
// completion rules, OK, Cancel, Escape and Enter, the six rows and their
// actions, and the mends: swapped shortcuts, refused shortcuts, held
// combinations.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <thread>

#include "hotkeys/uhot.h"
#include "lock/FrontWindow.h"
#include "tests/OtherProgram.h"
#include "tests/win/AppFixture.h"
#include "ui/Screen.h"
#include "ui/WideText.h"

using namespace testsupport;

namespace {

constexpr TShortCut kCtrl = shortcut::kCtrl;
constexpr TShortCut kAlt = shortcut::kAlt;
constexpr TShortCut kShift = shortcut::kShift;
constexpr RECT kMonitor1{0, 0, 1920, 1080};

void press(std::initializer_list<WORD> modifiers, WORD key, int downs = 1) {
  for (WORD m : modifiers) sendKey(m, true);
  for (int i = 0; i < downs; ++i) sendKey(key, true);
  sendKey(key, false);
  for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m) sendKey(*m, false);
}

void click(HWND window) {
  moveMouse(toScreen(window, 8, 8));
  sendMouse(MOUSEEVENTF_LEFTDOWN);
  sendMouse(MOUSEEVENTF_LEFTUP);
}

// Answers the message box titled `title` that the UI thread is about to show,
// and keeps its text.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(const char* title)
      : thread_([this, title] {
          for (int waited = 0; waited < 8000 && !box_; waited += 20) {
            HWND box = FindWindowW(L"#32770", ui::wide(title).c_str());
            if (box && IsWindowVisible(box)) {
              wchar_t text[1024]{};
              GetDlgItemTextW(box, 0xFFFF, text, static_cast<int>(std::size(text)));
              text_ = ui::narrow(text);
              box_ = box;
              PostMessageW(box, WM_COMMAND, IDOK, 0);
            }
            Sleep(20);
          }
        }) {}
  ~BoxAnswerer() { join(); }
  void join() {
    if (thread_.joinable()) thread_.join();
  }
  bool answered() const { return box_ != nullptr; }
  const std::string& text() const { return text_; }

 private:
  std::atomic<HWND> box_{nullptr};
  std::string text_;
  std::thread thread_;
};

class HotKeyDialogTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    FHOT = forms().FHOT;
  }
  void TearDown() override {
    if (FHOT && FHOT->visible()) FHOT->hide();
    AppFixture::TearDown();
  }
  void writeSettingsBeforeStart() override {
    if (!stored.empty()) writeFile(settingsPath(), stored);
  }

  void showDialog() {
    FHOT->show();
    ASSERT_TRUE(pumpUntil([&] { return FHOT->active(); }));
  }
  // Types a combination into a field and waits until the field shows it.
  std::uint16_t type(ui::HotKeyField& field, std::initializer_list<WORD> modifiers, WORD key) {
    field.setFocus();
    field.setValue(0);
    press(modifiers, key);
    pumpUntil([&] { return (field.value() & 0xFF) == key; });
    pumpFor(50);
    return field.value();
  }
  void assign(ui::HotKeyField& field, TShortCut shortCut) { field.setValue(shortcut::toFieldValue(shortCut)); }
  bool pressedToggles(std::initializer_list<WORD> modifiers, WORD key) {
    const bool before = StartForm->locked();
    press(modifiers, key);
    return pumpUntil([&] { return StartForm->locked() != before; });
  }
  void settle() { pumpFor(250); }

  std::string stored;
  TFHOT* FHOT = nullptr;
};

TEST_F(HotKeyDialogTest, WithNoSettingsFileActionOneIsOnCtrlAltF12AndOkStoresItExactly) {
  EXPECT_EQ(FHOT->fisHotKey1.Key(), kCtrl | kAlt | VK_F12);
  EXPECT_TRUE(FHOT->fisHotKey1.registered());
  for (TfisHotKey* c : {&FHOT->fisHotKey2, &FHOT->fisHotKey3, &FHOT->fisHotKey4, &FHOT->fisHotKey5, &FHOT->fisHotKey6})
    EXPECT_EQ(c->Key(), 0);
  EXPECT_EQ(shortcut::fromFieldValue(FHOT->HotKey1.value()), kCtrl | kAlt | VK_F12);
  EXPECT_EQ(readFile(settingsPath()).find("[Options]"), std::string::npos) << "creation writes nothing";

  showDialog();
  click(FHOT->XiButton7.handle());
  ASSERT_TRUE(pumpUntil([&] { return !FHOT->visible(); }));
  EXPECT_NE(
      readFile(settingsPath())
          .find("[Options]\r\nHotKey1=Ctrl+Alt+F12\r\nHotKey2=\r\nHotKey3=\r\nHotKey4=\r\nHotKey5=\r\nHotKey6=\r\n"),
      std::string::npos)
      << readFile(settingsPath());
}

// A file from before the window-in-front row: it has no HotKey5.
class StoredShortcutsTest : public HotKeyDialogTest {
 protected:
  StoredShortcutsTest() {
    stored =
        "[Options]\r\nHotKey1=\r\nHotKey2=^F5\r\nHotKey3=shift+alt+f7\r\nHotKey4=ctrl+alt+5\r\nHotKey6=alt+shift+"
        "f3\r\n";
  }
};

TEST_F(StoredShortcutsTest, StoredTextsReadForgivinglyAndAnEmptyOrMissingKeyMeansNone) {
  EXPECT_EQ(FHOT->fisHotKey1.Key(), 0) << "a present empty key does not take the default";
  EXPECT_EQ(FHOT->fisHotKey2.Key(), kCtrl | VK_F5);
  EXPECT_EQ(FHOT->fisHotKey3.Key(), kShift | kAlt | VK_F7);
  EXPECT_EQ(FHOT->fisHotKey4.Key(), kCtrl | kAlt | '5');
  EXPECT_EQ(FHOT->fisHotKey5.Key(), 0) << "a missing key of a row without a default";
  EXPECT_EQ(FHOT->fisHotKey6.Key(), kShift | kAlt | VK_F3);
  EXPECT_TRUE(FHOT->fisHotKey6.registered());
  EXPECT_EQ(shortcut::fromFieldValue(FHOT->HotKey3.value()), kShift | kAlt | VK_F7);
  EXPECT_EQ(shortcut::fromFieldValue(FHOT->HotKey6.value()), kShift | kAlt | VK_F3);
  EXPECT_EQ(readFile(settingsPath()).find("HotKey5"), std::string::npos) << "the start-up writes no shortcut";
  FHOT->XiButton7Click();
  const std::string saved = readFile(settingsPath());
  EXPECT_NE(saved.find("HotKey1=\r\nHotKey2=Ctrl+F5\r\nHotKey3=Shift+Alt+F7\r\nHotKey4=Ctrl+Alt+5\r\n"),
            std::string::npos)
      << saved;
  // A key the file lacked comes after the ones it had, as any new key does.
  EXPECT_NE(saved.find("HotKey6=Shift+Alt+F3\r\nHotKey5=\r\n"), std::string::npos) << saved;
}

TEST_F(HotKeyDialogTest, TheFirstFieldCompletesBareAndShiftKeysWithShiftCtrlTheOthersAddNothing) {
  showDialog();
  struct Case {
    ui::HotKeyField* field;
    std::initializer_list<WORD> modifiers;
    WORD key;
    TShortCut shown;
  };
  const Case cases[] = {
      {&FHOT->HotKey1, {}, VK_F5, kShift | kCtrl | VK_F5},
      {&FHOT->HotKey1, {VK_SHIFT}, VK_F6, kShift | kCtrl | VK_F6},
      {&FHOT->HotKey1, {VK_MENU}, VK_F7, kAlt | VK_F7},
      {&FHOT->HotKey2, {}, VK_F5, VK_F5},
      {&FHOT->HotKey3, {VK_SHIFT}, VK_F6, VK_F6},
      {&FHOT->HotKey4, {VK_CONTROL}, VK_F8, kCtrl | VK_F8},
      {&FHOT->HotKey5, {}, VK_F9, VK_F9},
      {&FHOT->HotKey5, {VK_CONTROL, VK_MENU}, 'W', kCtrl | kAlt | 'W'},
      {&FHOT->HotKey6, {VK_SHIFT}, VK_F6, VK_F6},
      {&FHOT->HotKey6, {VK_MENU}, VK_F7, kAlt | VK_F7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(shortcut::fromFieldValue(type(*c.field, c.modifiers, c.key)), c.shown);
  }
}

TEST_F(HotKeyDialogTest, CancelKeepsTheEditInTheFieldAppliesAndSavesNothing) {
  showDialog();
  type(FHOT->HotKey1, {VK_MENU}, VK_F8);
  click(FHOT->xcancel.handle());
  ASSERT_TRUE(pumpUntil([&] { return !FHOT->visible(); }));
  EXPECT_EQ(FHOT->fisHotKey1.Key(), kCtrl | kAlt | VK_F12);
  EXPECT_EQ(readFile(settingsPath()).find("[Options]"), std::string::npos);
  EXPECT_TRUE(pressedToggles({VK_CONTROL, VK_MENU}, VK_F12)) << "the old shortcut still works";
  pressedToggles({VK_CONTROL, VK_MENU}, VK_F12);

  showDialog();
  EXPECT_EQ(shortcut::fromFieldValue(FHOT->HotKey1.value()), kAlt | VK_F8) << "the edit is still in the field";
}

TEST_F(HotKeyDialogTest, EnterDoesNothingAndEscapeClosesWithoutSaving) {
  showDialog();
  FHOT->HotKey2.setFocus();
  pressKey(VK_RETURN);
  settle();
  EXPECT_TRUE(FHOT->visible());
  pressKey(VK_ESCAPE);
  ASSERT_TRUE(pumpUntil([&] { return !FHOT->visible(); }));
  EXPECT_EQ(readFile(settingsPath()).find("[Options]"), std::string::npos);
}

TEST_F(HotKeyDialogTest, TheActionsLockAndChooseAreasWithoutTouchingTheLockSwitch) {
  EXPECT_TRUE(pressedToggles({VK_CONTROL, VK_MENU}, VK_F12));
  EXPECT_TRUE(sameRect(currentClip(), kMonitor1)) << "locked at once: " << describe(currentClip());
  EXPECT_EQ(StartForm->tip(), "Monitor 1 [ Lock ]");

  assign(FHOT->HotKey2, kCtrl | kAlt | VK_F5);
  assign(FHOT->HotKey3, kCtrl | kAlt | VK_F6);
  assign(FHOT->HotKey4, kCtrl | kAlt | VK_F7);
  FHOT->XiButton7Click();

  press({VK_CONTROL, VK_MENU}, VK_F7);
  ASSERT_TRUE(pumpUntil([&] { return fmain->checkedMode() == 2; }));
  EXPECT_EQ(lockChoice().tipMode(), 2);
  EXPECT_TRUE(StartForm->locked());
  EXPECT_EQ(StartForm->tip(), "Monitor 2 [ Lock ]");
  ASSERT_TRUE(pumpUntil(
      [&] {
        return sameRect(currentClip(), RECT{1920, 0, 3200, 1024});
      },
      1000))
      << "the engine takes the new area at its next step: " << describe(currentClip());

  press({VK_CONTROL, VK_MENU}, VK_F5);
  ASSERT_TRUE(pumpUntil([&] { return fmain->checkedMode() == 0; }));
  EXPECT_EQ(lockChoice().tipMode(), 0);

  EXPECT_TRUE(pressedToggles({VK_CONTROL, VK_MENU}, VK_F12));
  EXPECT_TRUE(sameRect(currentClip(), freeClip()));
  EXPECT_EQ(StartForm->tip(), "User defined [ Unlock ]");

  // Action 3 while the settings window is open: it closes, stores mode 1 and
  // monitor 1's rectangle, and the lock stays off.
  StartForm->Setcursorarea1Click();
  ASSERT_TRUE(pumpUntil([&] { return fmain->visible() && !lockChoice().confirmed(); }));
  press({VK_CONTROL, VK_MENU}, VK_F6);
  ASSERT_TRUE(pumpUntil([&] { return !fmain->visible(); }));
  EXPECT_EQ(fmain->checkedMode(), 1);
  EXPECT_EQ(lockChoice().userRect().x2, 1920);
  EXPECT_EQ(lockChoice().userRect().y2, 1080);
  EXPECT_FALSE(StartForm->locked());
  EXPECT_NE(readFile(settingsPath()).find("start=1"), std::string::npos);
}

// Only that each of the last two rows reaches its own action, once per press:
// what the actions choose is theirs to test.
TEST_F(HotKeyDialogTest, TheFrontWindowAndPointerMonitorRowsReachTheirActions) {
  assign(FHOT->HotKey5, kCtrl | kAlt | VK_F5);
  assign(FHOT->HotKey6, kCtrl | kAlt | VK_F6);
  FHOT->XiButton7Click();
  ASSERT_TRUE(FHOT->fisHotKey5.registered());
  ASSERT_TRUE(FHOT->fisHotKey6.registered());

  moveMouse({2500, 500});
  ASSERT_TRUE(pressedToggles({VK_CONTROL, VK_MENU}, VK_F6)) << "the monitor under the pointer, locked";
  EXPECT_TRUE(pumpUntil(
      [&] {
        return sameRect(currentClip(), RECT{1920, 0, 3200, 1024});
      },
      1000))
      << describe(currentClip());
  EXPECT_TRUE(pressedToggles({VK_CONTROL, VK_MENU}, VK_F6)) << "a second press unlocks";

  // With the settings window in front, the window row refuses it as one of
  // ours, with a notice, and leaves the lock off.
  StartForm->Setcursorarea1Click();
  ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == fmain->handle(); }));
  press({VK_CONTROL, VK_MENU}, VK_F5);
  ASSERT_TRUE(pumpUntil([&] { return !StartForm->lastNotice().empty(); }));
  EXPECT_EQ(StartForm->lastNotice(), lock::refusalNotice(lock::FrontRefusal::ownWindow));
  EXPECT_FALSE(StartForm->locked());
  fmain->close();
}

// A shortcut of ours pressed while a field of the open dialog has the focus
// (where the dialog puts it when it opens) is typed there rather than acting (a departure
// from the dialog's first design, where it acted at once: swapping two
// shortcuts then switched the lock). Once the dialog is closed it acts.
TEST_F(HotKeyDialogTest, AShortcutPressedWhileTheDialogIsModalIsTypedAndActsOnceItIsClosed) {
  const HWND field = FHOT->HotKey1.handle();
  const DWORD uiThread = GetCurrentThreadId();
  const auto focus = [uiThread] {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(uiThread, &info) ? info.hwndFocus : nullptr;
  };
  // Each step waits for what the user would see before acting: a slow
  // machine may take longer than any fixed pause to show the dialog.
  std::string atPress;
  FHOT->HotKey1.setValue(0);
  InputScript script({[&] { waitUntil([&] { return GetForegroundWindow() == FHOT->handle(); }, 5000); },
                      [&] {
                        clickAt(toScreen(field, 20, 8));
                        waitUntil([&] { return focus() == field; }, 5000);
                      },
                      [&] {
                        atPress = "front " + className(GetForegroundWindow()) + ", focus " + className(focus());
                        press({VK_CONTROL, VK_MENU}, VK_F12);
                      },
                      [] {}, [&] { PostMessageW(FHOT->handle(), WM_CLOSE, 0, 0); }},
                     150);
  FHOT->showModal();
  EXPECT_FALSE(StartForm->locked()) << "at the press: " << atPress;
  EXPECT_EQ(shortcut::fromFieldValue(FHOT->HotKey1.value()), kCtrl | kAlt | VK_F12) << "typed into the field";
  EXPECT_TRUE(pressedToggles({VK_CONTROL, VK_MENU}, VK_F12));
  StartForm->LockKurzorClick();
}

// The free-key boxes sit beside the fields: their paints, which come after
// the dialog's activation and at any time later, leave the typing where it is.
TEST_F(HotKeyDialogTest, TheFreeKeyBoxesPaintingLeaveTheFocusInTheField) {
  showDialog();
  const HWND field = FHOT->HotKey1.handle();
  ASSERT_EQ(GetFocus(), field);
  for (chrome::TBitCheckBox* box : {&FHOT->cbFreeNone, &FHOT->cbFreeCtrl, &FHOT->cbFreeShift, &FHOT->cbFreeAlt}) {
    InvalidateRect(box->handle(), nullptr, TRUE);
    UpdateWindow(box->handle());
  }
  EXPECT_EQ(GetFocus(), field);
  EXPECT_FALSE(FHOT->fisHotKey1.registered()) << "the shortcuts stay let go while the field has the focus";
  FHOT->close();
}

// Only the focus in a field lets the shortcuts go; whichever way the dialog
// closes, or the focus leaves the fields, they are taken again.
TEST_F(HotKeyDialogTest, TheShortcutsAreLetGoWhileAFieldHasTheFocusAndTakenAgainAfterEveryWayOfClosing) {
  assign(FHOT->HotKey2, kCtrl | kAlt | VK_F5);
  FHOT->XiButton7Click();
  const auto registered = [&] { return FHOT->fisHotKey1.registered() && FHOT->fisHotKey2.registered(); };
  ASSERT_TRUE(registered());
  struct Way {
    const char* name;
    std::function<void()> close;
  };
  const Way ways[] = {{"OK", [&] { click(FHOT->XiButton7.handle()); }},
                      {"Cancel", [&] { click(FHOT->xcancel.handle()); }},
                      {"Escape", [] { pressKey(VK_ESCAPE); }},
                      {"the cross", [&] { click(FHOT->xclose.handle()); }}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    showDialog();
    FHOT->HotKey2.setFocus();
    ASSERT_TRUE(FHOT->shortcutsSuspended());
    EXPECT_FALSE(FHOT->fisHotKey1.registered());
    EXPECT_FALSE(FHOT->fisHotKey2.registered());
    FHOT->HotKey3.setFocus();
    EXPECT_TRUE(FHOT->shortcutsSuspended()) << "from field to field";
    FHOT->HotKey6.setFocus();
    EXPECT_TRUE(FHOT->shortcutsSuspended()) << "to the last field";
    way.close();
    ASSERT_TRUE(pumpUntil([&] { return !FHOT->visible(); }));
    EXPECT_TRUE(registered());
    EXPECT_FALSE(FHOT->Label11.marked()) << "a let-go shortcut is not a refused one";
    EXPECT_TRUE(pressedToggles({VK_CONTROL, VK_MENU}, VK_F12));
    EXPECT_TRUE(pressedToggles({VK_CONTROL, VK_MENU}, VK_F12));
  }

  showDialog();
  FHOT->HotKey1.setFocus();
  ASSERT_TRUE(FHOT->shortcutsSuspended());
  FHOT->cbFreeCtrl.setFocus();
  EXPECT_TRUE(pumpUntil(registered)) << "the focus left the fields for a box";
  FHOT->hide();
}

// Runs only with monitor 1 alone (see scripts/test.sh). The press must be
// seen to arrive, or a shortcut that never worked would pass as well.
TEST_F(HotKeyDialogTest, SingleMonitorActionFourDoesNothing) {
  assign(FHOT->HotKey4, kCtrl | kAlt | VK_F7);
  FHOT->XiButton7Click();
  ASSERT_TRUE(FHOT->fisHotKey4.registered());
  int reports = 0;
  const auto action = FHOT->fisHotKey4.OnHotKey;
  FHOT->fisHotKey4.OnHotKey = [&](TfisHotKey& sender) {
    ++reports;
    action(sender);
  };
  const std::string before = readFile(settingsPath());
  const UserRect rect = lockChoice().userRect();

  press({VK_CONTROL, VK_MENU}, VK_F7);
  ASSERT_TRUE(pumpUntil([&] { return reports == 1; })) << "the press never reached action 4";
  settle();
  EXPECT_EQ(fmain->checkedMode(), 1);
  EXPECT_EQ(lockChoice().tipMode(), 1);
  EXPECT_TRUE(lockChoice().userRect().x1 == rect.x1 && lockChoice().userRect().x2 == rect.x2 &&
              lockChoice().userRect().y1 == rect.y1 && lockChoice().userRect().y2 == rect.y2);
  EXPECT_FALSE(StartForm->locked());
  EXPECT_EQ(readFile(settingsPath()), before) << "nothing is stored";
  EXPECT_TRUE(errors.empty());
}

// The save fails (the file is read-only): the box says so, the shortcuts of
// the OK stay in effect, and the dialog still closes.
TEST_F(HotKeyDialogTest, AFailedSaveIsReportedAndTheNewShortcutsStayInEffect) {
  const std::string before = readFile(settingsPath());
  ASSERT_TRUE(SetFileAttributesW(ui::wide(settingsPath()).c_str(), FILE_ATTRIBUTE_READONLY));
  showDialog();
  assign(FHOT->HotKey1, kCtrl | kAlt | VK_F11);
  click(FHOT->XiButton7.handle());
  ASSERT_TRUE(pumpUntil([&] { return !FHOT->visible(); }));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Cannot save " + settingsPath()), std::string::npos) << errors[0];
  errors.clear();
  EXPECT_EQ(readFile(settingsPath()), before);
  EXPECT_EQ(FHOT->fisHotKey1.Key(), kCtrl | kAlt | VK_F11);
  EXPECT_TRUE(pressedToggles({VK_CONTROL, VK_MENU}, VK_F11)) << "the new shortcut works";
  StartForm->LockKurzorClick();
}

TEST_F(HotKeyDialogTest, ShortcutsSwappedInOneOkBothWorkAtOnce) {
  assign(FHOT->HotKey2, kCtrl | kAlt | VK_F11);
  FHOT->XiButton7Click();
  assign(FHOT->HotKey1, kCtrl | kAlt | VK_F11);
  assign(FHOT->HotKey2, kCtrl | kAlt | VK_F12);
  FHOT->XiButton7Click();
  EXPECT_TRUE(FHOT->fisHotKey1.registered());
  EXPECT_TRUE(FHOT->fisHotKey2.registered());

  EXPECT_TRUE(pressedToggles({VK_CONTROL, VK_MENU}, VK_F11)) << "action 1 on its new shortcut";
  press({VK_CONTROL, VK_MENU}, VK_F12);
  EXPECT_TRUE(pumpUntil([&] { return fmain->checkedMode() == 0; })) << "action 2 on its new shortcut";
  StartForm->LockKurzorClick();
}

TEST_F(HotKeyDialogTest, ARefusedShortcutIsReportedMarkedAndStillSaved) {
  TfisHotKey otherProgram;
  otherProgram.setKey(kCtrl | kAlt | VK_F9);
  showDialog();
  assign(FHOT->HotKey3, kCtrl | kAlt | VK_F9);
  {
    BoxAnswerer answer("Zentaro");
    click(FHOT->XiButton7.handle());
    ASSERT_TRUE(pumpUntil([&] { return !FHOT->visible(); }, 8000));
    answer.join();
    ASSERT_TRUE(answer.answered());
    EXPECT_NE(answer.text().find("Lock Monitor 1 Area: Ctrl+Alt+F9"), std::string::npos) << answer.text();
    EXPECT_NE(answer.text().find("another program or another action"), std::string::npos);
    EXPECT_EQ(answer.text().find("Lock / Unlock Cursor"), std::string::npos) << "only the refused one is named";
  }
  EXPECT_NE(readFile(settingsPath()).find("HotKey3=Ctrl+Alt+F9"), std::string::npos);
  EXPECT_FALSE(FHOT->fisHotKey3.registered());

  showDialog();
  EXPECT_TRUE(FHOT->Label1.marked());
  EXPECT_EQ(FHOT->Label1.textColor(), RGB(0xD0, 0x00, 0x00));
  EXPECT_NE(FHOT->Label1.reason().find("Ctrl+Alt+F9"), std::string::npos);
  EXPECT_FALSE(FHOT->Label11.marked());
  EXPECT_FALSE(FHOT->Label2.marked()) << "no shortcut is not a refused one";
}

// The rows below the four areas are refused like the others: by a row
// above them (here the lock's own Ctrl+Alt+F12) and by another program.
TEST_F(HotKeyDialogTest, TheFrontWindowAndPointerMonitorRowsAreRefusedWhenTakenAndStillSaved) {
  TfisHotKey otherProgram;
  otherProgram.setKey(kCtrl | kAlt | VK_F9);
  showDialog();
  assign(FHOT->HotKey5, kCtrl | kAlt | VK_F12);
  assign(FHOT->HotKey6, kCtrl | kAlt | VK_F9);
  {
    BoxAnswerer answer("Zentaro");
    click(FHOT->XiButton7.handle());
    ASSERT_TRUE(pumpUntil([&] { return !FHOT->visible(); }, 8000));
    answer.join();
    ASSERT_TRUE(answer.answered());
    EXPECT_NE(answer.text().find("Lock Window In Front: Ctrl+Alt+F12"), std::string::npos) << answer.text();
    EXPECT_NE(answer.text().find("Lock Monitor Under Pointer: Ctrl+Alt+F9"), std::string::npos) << answer.text();
    EXPECT_EQ(answer.text().find("Lock / Unlock Cursor"), std::string::npos) << "row 1 keeps its shortcut";
  }
  EXPECT_NE(readFile(settingsPath()).find("HotKey5=Ctrl+Alt+F12\r\nHotKey6=Ctrl+Alt+F9\r\n"), std::string::npos)
      << readFile(settingsPath());
  EXPECT_TRUE(FHOT->fisHotKey1.registered());
  EXPECT_FALSE(FHOT->fisHotKey5.registered());
  EXPECT_FALSE(FHOT->fisHotKey6.registered());

  showDialog();
  EXPECT_FALSE(FHOT->Label11.marked());
  for (const ui::RowLabel* label : {&FHOT->LabelWindowInFront, &FHOT->LabelMonitorUnderPointer})
    EXPECT_TRUE(label->marked());
  EXPECT_NE(FHOT->LabelMonitorUnderPointer.reason().find("Ctrl+Alt+F9"), std::string::npos);
}

class SameStoredShortcutTest : public HotKeyDialogTest {
 protected:
  SameStoredShortcutTest() {
    stored = "[Options]\r\nHotKey1=Ctrl+Alt+F12\r\nHotKey2=Ctrl+Alt+F12\r\nHotKey6=Ctrl+Alt+F12\r\n";
  }
};

// A box at start-up would hold the constructor: getting here means none.
TEST_F(SameStoredShortcutTest, AtStartUpTheLowerActionKeepsItAndTheOtherRowsAreMarkedWithoutABox) {
  EXPECT_TRUE(FHOT->fisHotKey1.registered());
  EXPECT_FALSE(FHOT->fisHotKey2.registered());
  EXPECT_FALSE(FHOT->fisHotKey6.registered());
  EXPECT_TRUE(FHOT->Label2.marked());
  EXPECT_TRUE(FHOT->LabelMonitorUnderPointer.marked());
  EXPECT_FALSE(FHOT->Label11.marked());
  EXPECT_FALSE(FHOT->LabelWindowInFront.marked());
}

// The keyboard repeats a held key about every 30 ms; each repeat is reported.
TEST_F(HotKeyDialogTest, HoldingTheLockShortcutTogglesOncePerPress) {
  sendKey(VK_CONTROL, true);
  sendKey(VK_MENU, true);
  for (int repeat = 0; repeat < 4; ++repeat) {
    sendKey(VK_F12, true);
    pumpFor(40);
  }
  sendKey(VK_F12, false);
  sendKey(VK_MENU, false);
  sendKey(VK_CONTROL, false);
  settle();
  EXPECT_TRUE(StartForm->locked()) << "four reports of one press toggle once";
  EXPECT_TRUE(pressedToggles({VK_CONTROL, VK_MENU}, VK_F12)) << "a new press acts again";
  EXPECT_FALSE(StartForm->locked());
}

// The settings file held open, without sharing, by another program from
// before start-up to a moment the test chooses.
class HeldSettingsTest : public HotKeyDialogTest {
 protected:
  HeldSettingsTest() { stored = "[Options]\r\nHotKey1=\r\nHotKey2=Ctrl+Alt+F5\r\n"; }
  void writeSettingsBeforeStart() override {
    HotKeyDialogTest::writeSettingsBeforeStart();
    holder.emplace();
    held.emplace(*holder, settingsPath());
  }
  void TearDown() override {
    held.reset();
    HotKeyDialogTest::TearDown();
    holder.reset();
  }
  // Opens the dialog while the file is still held: the opening reports it.
  void showDialogWhileHeld() {
    const std::size_t before = errors.size();
    showDialog();
    ASSERT_EQ(errors.size(), before + 1);
    EXPECT_NE(errors.back().find("Cannot read " + settingsPath()), std::string::npos) << errors.back();
  }

  std::optional<OtherProgram> holder;
  std::optional<HeldFile> held;
};

TEST_F(HeldSettingsTest, AtStartUpNoShortcutIsTakenAndTheUserSeesOneBox) {
  ASSERT_TRUE(held->held());
  ASSERT_EQ(errors.size(), 1u) << "the settings window's box, and no second one";
  EXPECT_NE(errors[0].find("Cannot read " + settingsPath()), std::string::npos) << errors[0];
  for (const TfisHotKey* c : {&FHOT->fisHotKey1, &FHOT->fisHotKey2, &FHOT->fisHotKey3, &FHOT->fisHotKey4,
                              &FHOT->fisHotKey5, &FHOT->fisHotKey6})
    EXPECT_EQ(c->Key(), 0);
  // The user had cleared the lock shortcut: nobody in this program holds it.
  ASSERT_TRUE(RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, VK_F12)) << "Ctrl+Alt+F12 was taken";
  UnregisterHotKey(nullptr, 1);
}

TEST_F(HeldSettingsTest, OpeningTheDialogReadsTheFileOnceItIsFree) {
  held->release();
  showDialog();
  EXPECT_EQ(errors.size(), 1u) << "only the box at start-up";
  EXPECT_EQ(FHOT->fisHotKey1.Key(), 0) << "still cleared";
  EXPECT_EQ(FHOT->fisHotKey2.Key(), kCtrl | kAlt | VK_F5);
  EXPECT_EQ(shortcut::fromFieldValue(FHOT->HotKey2.value()), kCtrl | kAlt | VK_F5);

  click(FHOT->XiButton7.handle());
  ASSERT_TRUE(pumpUntil([&] { return !FHOT->visible(); }));
  EXPECT_NE(readFile(settingsPath())
                .find("HotKey1=\r\nHotKey2=Ctrl+Alt+F5\r\nHotKey3=\r\nHotKey4=\r\nHotKey5=\r\nHotKey6=\r\n"),
            std::string::npos)
      << readFile(settingsPath());
  press({VK_CONTROL, VK_MENU}, VK_F5);
  EXPECT_TRUE(pumpUntil([&] { return fmain->checkedMode() == 0; })) << "action 2 works";
}

// OK saves only what the user set in the dialog until the file has been
// read: while it is still held nothing at all, once it is free only those
// rows, and never the rows that were not read over the stored ones.
TEST_F(HeldSettingsTest, OkNeverWritesShortcutsThatWereNotRead) {
  showDialogWhileHeld();
  EXPECT_EQ(FHOT->HotKey1.value(), 0) << "the field shows what is in effect";
  assign(FHOT->HotKey3, kCtrl | kAlt | VK_F9);
  click(FHOT->XiButton7.handle());
  ASSERT_TRUE(pumpUntil([&] { return !FHOT->visible(); }));
  ASSERT_EQ(errors.size(), 3u) << "the save found the file still held";
  EXPECT_NE(errors[2].find("Cannot read " + settingsPath()), std::string::npos) << errors[2];
  EXPECT_TRUE(FHOT->fisHotKey3.registered()) << "what the user set is in effect";

  showDialogWhileHeld();
  EXPECT_EQ(shortcut::fromFieldValue(FHOT->HotKey3.value()), kCtrl | kAlt | VK_F9);
  assign(FHOT->HotKey4, kCtrl | kAlt | VK_F8);
  assign(FHOT->HotKey6, kCtrl | kAlt | VK_F7);
  held->release();
  click(FHOT->XiButton7.handle());
  ASSERT_TRUE(pumpUntil([&] { return !FHOT->visible(); }));
  EXPECT_EQ(errors.size(), 4u);
  EXPECT_EQ(
      readFile(settingsPath()),
      "[Options]\r\nHotKey1=\r\nHotKey2=Ctrl+Alt+F5\r\nHotKey3=Ctrl+Alt+F9\r\nHotKey4=Ctrl+Alt+F8\r\nHotKey6=Ctrl+"
      "Alt+F7\r\n\r\n")
      << "no HotKey5: the user set none and the file had none";

  // The next opening reads the rows the user did not set, and keeps the rest.
  showDialog();
  EXPECT_EQ(errors.size(), 4u);
  EXPECT_EQ(FHOT->fisHotKey2.Key(), kCtrl | kAlt | VK_F5);
  EXPECT_EQ(FHOT->fisHotKey3.Key(), kCtrl | kAlt | VK_F9);
  EXPECT_EQ(FHOT->fisHotKey4.Key(), kCtrl | kAlt | VK_F8);
  EXPECT_EQ(FHOT->fisHotKey5.Key(), 0);
  EXPECT_EQ(FHOT->fisHotKey6.Key(), kCtrl | kAlt | VK_F7);
}

}  // namespace
