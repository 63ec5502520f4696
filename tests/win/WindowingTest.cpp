// The windowing layer on real windows: the default error box, modal forms,
// timers, up-downs bound to edits, menus, the screen object and the registry.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "chrome/Frame.h"
#include "chrome/Styles.h"
#include "tests/TestSupport.h"
#include "tests/win/WindowTest.h"
#include "ui/Application.h"
#include "ui/Edit.h"
#include "ui/Errors.h"
#include "ui/PopupMenu.h"
#include "ui/Registry.h"
#include "ui/Screen.h"
#include "ui/Timer.h"
#include "ui/UpDown.h"
#include "ui/WideText.h"

using namespace testsupport;

namespace {

using WindowingTest = WindowTest;

ui::FormOptions plainForm(const char* className, bool centred = false) {
  return {.className = className,
          .caption = "   Zentaro",
          .clientWidth = 300,
          .clientHeight = 200,
          .stayOnTop = true,
          .centred = centred};
}

// The buffer starts zeroed and holds 255 characters plus the terminator, so a longer message comes
// back cut and a box without this item gives an empty string.
std::string textOfMessageBox(HWND box) {
  wchar_t text[256]{};
  GetDlgItemTextW(box, 0xFFFF, text, static_cast<int>(std::size(text)));
  return ui::narrow(text);
}

TEST_F(WindowingTest, ErrorEscapingAHandlerIsShownInABoxCaptionedZentaroAndTheLoopGoesOn) {
  // This also takes out the sink that SetUp installed, so `errors` stays empty and the check in
  // TearDown still passes.
  ui::application().setErrorSink({});  // the real box
  ui::Timer timer(20);
  int ticks = 0;
  timer.onTimer = [&] {
    if (++ticks == 1) throw ui::AppError("Cannot write C:\\Zentaro.cfg: Access denied.");
  };
  std::atomic<bool> seen{false};
  std::string boxText;
  // The box is modal and keeps the test's own thread busy until it is answered, so a second thread
  // has to play the user. It looks up to 500 times, 10 ms apart, about 5 s in all, which ends
  // before the 8 s given to pumpUntil.
  std::thread user([&] {
    HWND box = nullptr;
    for (int i = 0; i < 500 && !box; ++i) {
      box = FindWindowW(L"#32770", L"Zentaro");
      if (!box) Sleep(10);
    }
    if (!box) return;
    boxText = textOfMessageBox(box);
    seen = true;
    // Posted, not sent, so this thread can finish without waiting for the box to close.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  // The first tick throws, so three ticks mean the handler was called twice more after the error.
  const bool goesOn = pumpUntil([&] { return ticks >= 3; }, 8000);
  // The join comes before the assertions: the thread writes `boxText` without a lock, and an
  // ASSERT that returned with the thread still joinable would end the process.
  user.join();
  timer.setEnabled(false);
  ASSERT_TRUE(seen) << "no message box captioned Zentaro";
  EXPECT_EQ(boxText, "Cannot write C:\\Zentaro.cfg: Access denied.");
  EXPECT_TRUE(goesOn) << "the message loop stopped after the error";
}

class ModalForm : public ui::Form {
 public:
  ModalForm() : ui::Form(plainForm("TModalTestForm", true)) {}
  ui::TXiButton ok{*this, {100, 100, 75, 25}, "OK", chrome::accentPlainStyle()};
  int refusals = 0;
  int closes = 0;

 protected:
  // Counts down at each query: with `refusals` at 1 the first query compares 1 and refuses, the
  // second compares 0 and agrees. The default of 0 agrees at once, and later queries go on
  // agreeing as the count turns negative.
  bool formCloseQuery() override { return refusals-- <= 0; }
  void formClose() override { ++closes; }
};

TEST_F(WindowingTest, ModalFormDisablesTheOthersUntilAResultEndsIt) {
  ui::Form other(plainForm("TOtherTestForm"));
  other.show();
  ModalForm modal;
  modal.ok.setModalResult(ui::ModalResult::ok);
  modal.refusals = 1;  // the first close query says no

  // Both flags start at the value the checks below reject, so a script that never ran cannot pass.
  bool otherEnabledWhileModal = true;
  bool stillShownAfterRefusal = false;
  int clicks = 0;
  modal.ok.onClick = [&] { ++clicks; };
  ui::Timer script(50);
  // showModal does not return until the form closes, so the clicks must come from a timer its
  // message loop serves. Tick 1 clicks and is refused; tick 2 finds `clicks` at 1, notes that the
  // form is still shown, clicks again and stops the script.
  script.onTimer = [&] {
    otherEnabledWhileModal = IsWindowEnabled(other.handle()) != FALSE;
    if (clicks == 1) stillShownAfterRefusal = modal.visible();
    modal.ok.click();
    if (clicks == 2) script.setEnabled(false);
  };
  EXPECT_EQ(modal.showModal(), ui::ModalResult::ok);
  EXPECT_FALSE(otherEnabledWhileModal);
  EXPECT_TRUE(stillShownAfterRefusal) << "a refused close query keeps the modal form open";
  // The refused attempt must not reach formClose, so two clicks give one close.
  EXPECT_EQ(modal.closes, 1);
  EXPECT_FALSE(modal.visible());
  EXPECT_TRUE(IsWindowEnabled(other.handle()));
}

TEST_F(WindowingTest, CentredFormOpensInTheMiddleOfThePrimaryScreen) {
  ModalForm form;
  form.show();
  // With px leaving sizes unchanged on a 1920 by 1080 screen, this is (1920 - 300) / 2 = 810, and
  // the top is (1080 - 200) / 2 = 440.
  EXPECT_EQ(form.left(), (ui::primaryScreenWidth() - px(300)) / 2);
  EXPECT_EQ(form.top(), (ui::primaryScreenHeight() - px(200)) / 2);
  // Moved off centre first, or the second showing would pass without centring anything.
  form.setBounds({50, 60, px(300), px(200)});
  form.hide();
  form.show();
  EXPECT_EQ(form.left(), (ui::primaryScreenWidth() - px(300)) / 2) << "centred again at every showing";
}

TEST_F(WindowingTest, TimerTicksOnlyWhileEnabled) {
  ui::Timer timer(30, false);
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  // Five intervals long, so a timer that ignored its disabled start would have ticked by now.
  pumpFor(150);
  EXPECT_EQ(ticks, 0);
  timer.setEnabled(true);
  ASSERT_TRUE(pumpUntil([&] { return ticks >= 2; }));
  timer.setEnabled(false);
  const int stopped = ticks;
  pumpFor(150);
  EXPECT_EQ(ticks, stopped);
}

TEST_F(WindowingTest, UpDownWritesItsPositionIntoItsEditAndReportsTheClick) {
  ui::Form form(plainForm("TUpDownTestForm"));
  form.setBounds({200, 200, 300, 200});
  form.show();
  ui::Edit e1(form, {40, 40, 41, 21}, "100", {.readOnly = true});
  ui::UpDown ud1(form, e1, 0, 32767, 100);
  std::vector<ui::UpDownDirection> clicks;
  ud1.onClick = [&](ui::UpDownDirection d) { clicks.push_back(d); };
  // The up-down sits against the edit's right edge: 40 + 41 = 81.
  EXPECT_EQ(ud1.left(), px(81));
  EXPECT_EQ(e1.text(), "100");

  // Real mouse input at the arrow's screen position, so the form must be shown there, and the
  // click arrives only once messages are pumped. A `y` of 4 hits the upper arrow, 17 the lower.
  auto clickArrow = [&](int y) {
    moveMouse(toScreen(ud1.handle(), 8, y));
    sendMouse(MOUSEEVENTF_LEFTDOWN);
    sendMouse(MOUSEEVENTF_LEFTUP);
  };
  clickArrow(4);
  ASSERT_TRUE(pumpUntil([&] { return clicks.size() == 1; }));
  EXPECT_EQ(ud1.position(), 101);
  EXPECT_EQ(e1.text(), "101");
  EXPECT_EQ(clicks[0], ui::UpDownDirection::up);

  clickArrow(17);
  ASSERT_TRUE(pumpUntil([&] { return clicks.size() == 2; }));
  EXPECT_EQ(e1.text(), "100");
  EXPECT_EQ(clicks[1], ui::UpDownDirection::down);

  ud1.setPosition(32767);
  EXPECT_EQ(e1.text(), "32767");
  clickArrow(4);
  // The result is left unchecked: whether a click at the limit is reported does not matter here,
  // the wait only gives it time to be handled.
  pumpUntil([&] { return clicks.size() == 3; }, 500);
  EXPECT_EQ(ud1.position(), 32767) << "the range ends at 32767";
}

TEST_F(WindowingTest, EditKeyFilterDropsRejectedCharacters) {
  ui::Form form(plainForm("TEditTestForm"));
  ui::Edit edit(form, {10, 10, 80, 21}, "");
  // Backspace also arrives as WM_CHAR, so a filter of digits alone would stop the user deleting.
  // Of "4a2-x" only 4 and 2 pass.
  edit.onKeyPress = [](char c) { return c == '\b' || (c >= '0' && c <= '9'); };
  for (char c : std::string("4a2-x")) SendMessageW(edit.handle(), WM_CHAR, static_cast<WPARAM>(c), 0);
  EXPECT_EQ(edit.text(), "42");
}

TEST_F(WindowingTest, MenuCommandsReachTheirItemsThroughTheOwningForm) {
  ui::Form form(plainForm("TMenuTestForm"));
  ui::PopupMenu menu;
  int locks = 0;
  // The reference is used after two more items are added, so `add` must not move earlier items.
  ui::MenuItem& lock = menu.add("Lock cursor", [&] { ++locks; });
  menu.add("-");
  ui::MenuItem& exit = menu.add("Exit");
  form.addMenu(menu);

  lock.setChecked(true);
  EXPECT_TRUE(GetMenuState(menu.handle(), lock.id(), MF_BYCOMMAND) & MF_CHECKED);
  lock.setChecked(false);
  // GetMenuState answers -1, with all bits set, for an unknown id, so this check also shows that
  // the item is in the menu under its id.
  EXPECT_FALSE(GetMenuState(menu.handle(), lock.id(), MF_BYCOMMAND) & MF_CHECKED);
  // The separator counts as an item.
  EXPECT_EQ(GetMenuItemCount(menu.handle()), 3);

  SendMessageW(form.handle(), WM_COMMAND, lock.id(), 0);
  EXPECT_EQ(locks, 1);
  EXPECT_NE(lock.id(), exit.id());
}

TEST_F(WindowingTest, RegistryKeyWritesReadsAndDeletesAValue) {
  // The process id keeps runs at the same time from sharing a key.
  const std::string path = "Software\\Zentaro-Tests\\" + std::to_string(GetCurrentProcessId());
  std::optional<ui::RegistryKey> missing;
  // Mode::open must report a missing key rather than create it, and leave the optional empty.
  EXPECT_NE(ui::RegistryKey::openCurrentUser(path, ui::RegistryKey::Mode::open, missing), ERROR_SUCCESS);
  EXPECT_FALSE(missing);

  std::optional<ui::RegistryKey> key;
  ASSERT_EQ(ui::RegistryKey::openCurrentUser(path, ui::RegistryKey::Mode::create, key), ERROR_SUCCESS);
  EXPECT_EQ(key->writeString("Halvane-Zentaro", "\"C:\\Program Files\\Zentaro\\Zentaro.exe\""), ERROR_SUCCESS);
  EXPECT_EQ(key->readString("Halvane-Zentaro"), "\"C:\\Program Files\\Zentaro\\Zentaro.exe\"");
  EXPECT_EQ(key->deleteValue("Halvane-Zentaro"), ERROR_SUCCESS);
  EXPECT_FALSE(key->readString("Halvane-Zentaro"));
  EXPECT_NE(key->deleteValue("Halvane-Zentaro"), ERROR_SUCCESS);
  // The key object goes first, since Windows keeps a deleted key until its last handle is closed.
  // RegDeleteKeyW removes just the last part of the path, so the parent key stays.
  key.reset();
  RegDeleteKeyW(HKEY_CURRENT_USER, ui::wide(path).c_str());
}

TEST(ScreenTest, ListsBothMonitorsWithFullRectangles) {
  const auto list = ui::monitors();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0].primary);
  EXPECT_EQ(list[0].bounds.left, 0);
  EXPECT_EQ(list[0].bounds.right, 1920);
  // The full height, with nothing taken off for a taskbar.
  EXPECT_EQ(list[0].height(), 1080);
  EXPECT_EQ(list[1].left(), 1920);
  EXPECT_EQ(list[1].top(), 0);
  EXPECT_EQ(list[1].width(), 1280);
  EXPECT_EQ(list[1].height(), 1024);
  EXPECT_EQ(ui::primaryScreenWidth(), 1920);
  EXPECT_EQ(ui::primaryScreenHeight(), 1080);
}

// Runs only with monitor 2 placed left of monitor 1 (see scripts/test.sh).
TEST(ScreenTest, LeftArrangementPutsMonitorTwoAtNegativeCoordinates) {
  const auto list = ui::monitors();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0].primary);
  EXPECT_EQ(list[0].left(), 0);
  // Monitor 2 is 1280 wide and ends where monitor 1 begins, so it spans -1280 to 0. It still comes
  // second in the list, although it lies further left.
  EXPECT_EQ(list[1].left(), -1280);
  EXPECT_EQ(list[1].bounds.right, 0);
  EXPECT_EQ(list[1].height(), 1024);
}

}  // namespace
