// The lock-area settings window on real windows: what its creation reads and
// writes, activation, mode boxes, arrows, OK, closing, and the apply step of
// the hot keys.

#include <gtest/gtest.h>

#include "settings/SettingsLogic.h"
#include "tests/OtherProgram.h"
#include "tests/win/AppFixture.h"
#include "ui/Dpi.h"
#include "ui/Screen.h"
#include "ui/TextMeasure.h"
#include "ui/WideText.h"

using namespace testsupport;

namespace {

// Drives the real settings window and checks three places where its work shows: the controls of
// fmain, the shared lockChoice() and pendingGrab(), and the settings file on disk. Tests act
// either through real mouse and key input, which takes effect only while messages are pumped, or
// by calling a click handler, which has done its work on return. Derived fixtures put a settings
// file in place through writeSettingsBeforeStart, since creation already reads and rewrites it.
class SettingsWindowTest : public AppFixture {
 protected:
  // x and y count from the window's own corner, and toScreen turns them into screen coordinates.
  // The button events carry no place and land where the pointer is, so the move has to come first.
  // The click is only queued on return; the caller must pump before it looks for an effect.
  void clickOn(HWND window, int x, int y) {
    moveMouse(toScreen(window, x, y));
    sendMouse(MOUSEEVENTF_LEFTDOWN);
    sendMouse(MOUSEEVENTF_LEFTUP);
  }
  // Opens the window from the tray menu and waits for its activation.
  void open() {
    StartForm->Setcursorarea1Click();
    // Visible alone is not enough: the activation steps clear the confirmation, so its loss tells
    // that they ran. Creation leaves the choice confirmed, and so does OK, which lets a second
    // open() wait for a real change. A failed assertion here leaves only this helper, not the test
    // that called it.
    ASSERT_TRUE(pumpUntil([&] { return fmain->visible() && !lockChoice().confirmed(); }));
  }
  // Keys go to the foreground window; after another window of the display
  // took the foreground the test hands it back first.
  void makeForeground() {
    // SetForegroundWindow only asks for the change. A key sent before fmain reports itself active
    // could still reach the other window.
    SetForegroundWindow(fmain->handle());
    ASSERT_TRUE(pumpUntil([&] { return fmain->active(); }));
  }
};

// A file as a user might have edited it by hand: section and key names in mixed case, blanks
// around an equals sign, a number out of range, a hexadecimal one, and a comment, key and section
// that the settings window does not use itself.
class StoredSettingsTest : public SettingsWindowTest {
 protected:
  void writeSettingsBeforeStart() override {
    writeFile(settingsPath(),
              "; my notes\r\n[xy]\r\nX1=100\r\nx2 = 900\r\ny1=40000\r\ny2=0x2BC\r\n\r\n[Config]\r\nstart=2\r\n"
              "load=5\r\n\r\n[Extra]\r\nmine=kept\r\n\r\n");
  }
};

// Another program (a sync tool, a virus scanner) holds the settings file at
// start-up and lets go of it while the user reads the error box.
class HeldAtStartTest : public SettingsWindowTest {
 protected:
  // start=2 and the rectangle both differ from the defaults of a first start (start=1, 0 to 1920,
  // 0 to 1080), so defaults written over this text cannot go unnoticed.
  static constexpr char kStored[] = "[Xy]\r\nx1=10\r\nx2=500\r\ny1=20\r\ny2=400\r\n\r\n[Config]\r\nstart=2\r\n\r\n";
  void writeSettingsBeforeStart() override {
    // The file is written before the other program takes hold of it, and the sink is set before
    // the program is created, because the read that fails happens during creation.
    writeFile(settingsPath(), kStored);
    holder.emplace();
    held.emplace(*holder, settingsPath());
    ui::application().setErrorSink([this](const std::string& text) {
      errors.push_back(text);
      // Letting go here, right after the failed read, leaves the file writable for the rest of the
      // start. A file that stays unchanged after that was spared by the program itself, not by the
      // hold.
      held->release();
    });
  }
  void TearDown() override {
    // held was built on *holder, so it goes first, and the other program ends last, after the base
    // has taken the application down.
    held.reset();
    SettingsWindowTest::TearDown();
    holder.reset();
  }

  // Declared before held, so that destruction in reverse order also ends the hold before the
  // program behind it.
  std::optional<OtherProgram> holder;
  std::optional<HeldFile> held;
};

TEST_F(HeldAtStartTest, WhatCouldNotBeReadIsNotOverwrittenUntilTheUserChooses) {
  // Exactly one error: the creation's own OK, which follows the failed read, must not report a
  // second one.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Cannot read"), std::string::npos) << errors[0];
  EXPECT_EQ(readFile(settingsPath()), kStored) << "the creation's OK wrote defaults over the stored settings";
  // Close1Click goes through the save at exit, the second place that could replace the file while
  // the user has chosen nothing.
  StartForm->Close1Click();
  EXPECT_EQ(readFile(settingsPath()), kStored) << "the save at exit wrote defaults over the stored settings";
}

TEST_F(HeldAtStartTest, TheUsersChoiceIsSavedOnceMade) {
  open();
  // RB1 stands for start=1 while the file holds start=2, so finding start=1 afterwards proves that
  // this OK wrote the file.
  fmain->RB1Click();
  fmain->XiButton2Click();
  EXPECT_NE(readFile(settingsPath()).find("start=1"), std::string::npos) << readFile(settingsPath());
}

TEST_F(SettingsWindowTest, FirstStartWritesTheDefaultsAndConfirmsMonitorOne) {
  // The whole text is compared, so the order of sections and keys, the CRLF line ends and the
  // blank line after each section are fixed too. Sizes here and in later tests assume a primary
  // monitor of 1920 by 1080.
  EXPECT_EQ(readFile(settingsPath()), "[Xy]\r\nx1=0\r\nx2=1920\r\ny1=0\r\ny2=1080\r\n\r\n[Config]\r\nstart=1\r\nmonitorid=" +
                                          primaryScreenId() + "\r\n\r\n");
  EXPECT_FALSE(fmain->visible());
  EXPECT_FALSE(fmain->Timer1.enabled());
  EXPECT_TRUE(errors.empty());
}

TEST_F(StoredSettingsTest, CreationReadsTheStoredAreaAndModeAndKeepsForeignKeys) {
  EXPECT_TRUE(fmain->RB2.checked());
  EXPECT_EQ(lockChoice().tipMode(), 2);
  const UserRect& r = lockChoice().userRect();
  EXPECT_EQ(r.x1, 100);
  EXPECT_EQ(r.x2, 900);
  // The largest signed 16-bit value is 32767. A larger number is dropped in favour of 0, not cut
  // down to the limit.
  EXPECT_EQ(r.y1, 0) << "40000 does not fit the 16-bit arrows";
  // 0x2BC is 2*256 + 11*16 + 12 = 700.
  EXPECT_EQ(r.y2, 700) << "hexadecimal 0x2BC";
  const std::string saved = readFile(settingsPath());
  EXPECT_NE(saved.find("[Extra]\r\nmine=kept\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("load=5"), std::string::npos) << "the settings window leaves load alone";
  // Creation ends in a save that rewrites the file: unknown keys and sections come through it,
  // comment lines do not.
  EXPECT_EQ(saved.find("; my notes"), std::string::npos);
}

TEST_F(SettingsWindowTest, ActivationUnconfirmsDisarmsAndShowsTheArea) {
  // UserRect lists x1, x2, y1, y2, unlike a RECT with left, top, right, bottom. Four different
  // numbers make a swapped pair show up in the fields e1 to e4, which keep the same order.
  lockChoice().setUserRect({10, 20, 30, 40});
  open();
  EXPECT_FALSE(forms().lockEngine->armed());
  EXPECT_TRUE(fmain->Timer1.enabled());
  EXPECT_EQ(fmain->e1.text(), "10");
  EXPECT_EQ(fmain->e2.text(), "20");
  EXPECT_EQ(fmain->e3.text(), "30");
  EXPECT_EQ(fmain->e4.text(), "40");
  EXPECT_TRUE(fmain->RB1.visible());
  EXPECT_TRUE(fmain->RB2.visible());
  EXPECT_EQ(fmain->xClose.left(), px(567) - px(30));
  // Two monitors side by side: 1920 + 1280 = 3200 in width, while the height is the larger of 1080
  // and 1024.
  EXPECT_EQ(pendingGrab().TotalMonitorWidth, 3200);
  EXPECT_EQ(pendingGrab().MaxMonitorHeight, 1080);
  const ui::Bounds b = fmain->bounds();
  // Centred on the primary monitor with whole-number division. Unscaled, that is (1920 - 567) / 2
  // = 676 from the left and (1080 - 446) / 2 = 317 from the top.
  EXPECT_EQ(b.left, (1920 - px(567)) / 2);
  EXPECT_EQ(b.top, (1080 - px(446)) / 2);
  EXPECT_EQ(b.width, px(567));
  EXPECT_EQ(b.height, px(446));
}

TEST_F(SettingsWindowTest, ClickingAModeBoxChecksOnlyItAndUnconfirms) {
  open();
  clickOn(fmain->RB0.handle(), 10, 8);
  ASSERT_TRUE(pumpUntil([&] { return fmain->RB0.checked(); }));
  // open() has already left the choice unconfirmed. Setting it again here is what lets the later
  // check show that the click on RB2 cleared it.
  lockChoice().setConfirmed(true);
  clickOn(fmain->RB2.handle(), 10, 8);
  ASSERT_TRUE(pumpUntil([&] { return fmain->RB2.checked(); }));
  EXPECT_FALSE(fmain->RB0.checked());
  EXPECT_FALSE(fmain->RB1.checked());
  EXPECT_FALSE(lockChoice().confirmed());

  clickOn(fmain->RB2.handle(), 10, 8);  // a click on the checked box keeps it checked
  // No change is expected, so there is no condition to wait for; the fixed time gives a wrong
  // toggle the chance to happen.
  pumpFor(150);
  EXPECT_TRUE(fmain->RB2.checked());
}

TEST_F(SettingsWindowTest, ArrowsMoveTheUserRectangleOnlyInUserMode) {
  lockChoice().setUserRect({100, 900, 50, 700});
  open();
  fmain->RB1Click();
  // y=4 hits the upper arrow, which raises the value from 100 to 101; y=17, used on UD4 below,
  // hits the lower one, which takes 700 down to 699.
  clickOn(fmain->ud1.handle(), 8, 4);
  ASSERT_TRUE(pumpUntil([&] { return fmain->e1.text() == "101"; }));
  EXPECT_EQ(lockChoice().userRect().x1, 100) << "monitor mode: the field changes, the rectangle does not";

  fmain->RB0Click();
  clickOn(fmain->UD4.handle(), 8, 17);
  ASSERT_TRUE(pumpUntil([&] { return fmain->e4.text() == "699"; }));
  EXPECT_EQ(lockChoice().userRect().y2, 699) << "user mode: at once, before OK";
}

TEST_F(SettingsWindowTest, OkConfirmsTheModeTakesTheAreaAndSaves) {
  struct Case {
    chrome::TBitCheckBox Tfmain::*box;
    int32_t mode;
    const char* start;
  };
  // The fourth case stores start=0 although its mode is 3: a picked window cannot be stored by
  // itself, and no program is remembered here. All cases share one running window, so each starts
  // from what the one before left.
  for (const Case c : {Case{&Tfmain::RB0, 0, "start=0"}, Case{&Tfmain::RB1, 1, "start=1"},
                       Case{&Tfmain::RB2, 2, "start=2"}, Case{&Tfmain::RB3, 3, "start=0"}}) {
    SCOPED_TRACE(c.start);
    // Reset in each round; otherwise the 11, 1011, 22, 822 taken over in user mode would still be
    // there when the other modes are checked.
    lockChoice().setUserRect({5, 6, 7, 8});
    open();
    ((*fmain).*c.box).click();
    fmain->ud1.setPosition(11);
    fmain->UD2.setPosition(1011);
    fmain->UD3.setPosition(22);
    fmain->UD4.setPosition(822);
    fmain->XiButton2.click();
    EXPECT_TRUE(lockChoice().confirmed());
    // Activation disarmed the engine, so this shows that OK arms it again.
    EXPECT_TRUE(forms().lockEngine->armed());
    EXPECT_EQ(lockChoice().tipMode(), c.mode);
    EXPECT_FALSE(fmain->visible());
    const UserRect& r = lockChoice().userRect();
    if (c.mode == 0)
      EXPECT_TRUE(r.x1 == 11 && r.x2 == 1011 && r.y1 == 22 && r.y2 == 822);
    else
      EXPECT_TRUE(r.x1 == 5 && r.x2 == 6 && r.y1 == 7 && r.y2 == 8) << "other modes keep the user rectangle";
    EXPECT_NE(readFile(settingsPath()).find(c.start), std::string::npos);
  }
}

TEST_F(SettingsWindowTest, OkInUserModeAppliesAPendingGrabEvenAfterArrowClicks) {
  open();
  fmain->RB0Click();
  // GrabRect is in the order left, top, right, bottom, while the user rectangle is x1, x2, y1, y2:
  // {100, 50, 500, 400} has to arrive as x 100 to 500 and y 50 to 400.
  pendingGrab().GrabRect = {100, 50, 500, 400};
  pendingGrab().AreaGrabbed = true;
  // Without the pending grab OK would take x1=3 from this arrow; the grab wins over the arrow
  // positions.
  fmain->ud1.setPosition(3);
  fmain->XiButton2Click();
  const UserRect& r = lockChoice().userRect();
  EXPECT_TRUE(r.x1 == 100 && r.x2 == 500 && r.y1 == 50 && r.y2 == 400);
  // The grab is used up by the OK that applies it, so a later OK takes the arrow values again.
  EXPECT_FALSE(pendingGrab().AreaGrabbed);
}

TEST_F(SettingsWindowTest, EscapeAndTheCloseButtonCloseWithoutConfirmingButSave) {
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "close button");
    open();
    fmain->RB0Click();
    // With the file gone, the start=0 found at the end can only come from the save made by this
    // closing.
    DeleteFileW(ui::wide(settingsPath()).c_str());
    if (escape) {
      makeForeground();
      pressKey(VK_ESCAPE);
    } else {
      clickOn(fmain->xClose.handle(), 15, 12);
    }
    ASSERT_TRUE(pumpUntil([&] { return !fmain->visible(); }));
    EXPECT_FALSE(lockChoice().confirmed());
    // Closing arms the engine just as OK does; only the confirmation stays off.
    EXPECT_TRUE(forms().lockEngine->armed());
    EXPECT_FALSE(fmain->Timer1.enabled());
    EXPECT_NE(readFile(settingsPath()).find("start=0"), std::string::npos);
  }
}

// The whole monitor wins over the window's inside: while "Lock to its
// monitor" is on, "Inside the window only" is greyed, keeps its state and
// takes no click. Both are stored as the window shows them.
TEST_F(SettingsWindowTest, InsideTheWindowOnlyIsGreyedWhileLockToItsMonitorIsOnAndStored) {
  // Places inside a box are scaled with px, so the click still lands on it when the display is not
  // at 100 percent.
  const auto click = [&](chrome::TBitCheckBox& box) { clickOn(box.handle(), px(10), px(8)); };
  open();
  ASSERT_TRUE(fmain->cbClient.enabled());
  click(fmain->cbClient);
  ASSERT_TRUE(pumpUntil([&] { return lockChoice().clientAreaOnly(); })) << "a click switches it on";
  click(fmain->cbMonitor);
  ASSERT_TRUE(pumpUntil([&] { return lockChoice().lockToMonitor(); }));
  EXPECT_FALSE(fmain->cbClient.enabled());
  EXPECT_TRUE(fmain->cbClient.checked()) << "greyed, it keeps its state";
  click(fmain->cbClient);
  pumpFor(300);
  EXPECT_TRUE(lockChoice().clientAreaOnly()) << "a click on the greyed switch changes nothing";
  // Both switches are on, yet the part to hold is the frame: the inside of the window counts only
  // while the lock to the monitor is off.
  EXPECT_EQ(lockChoice().targetPart(), lock::WindowPart::frame);
  fmain->XiButton2Click();
  std::string saved = readFile(settingsPath());
  EXPECT_NE(saved.find("targetmonitor=1\r\nclientarea=1\r\n"), std::string::npos) << saved;

  // Changed on the choice and not by a click: the window has to follow it and enable the box by
  // itself. The box kept its check mark while greyed, so the next click switches it off.
  lockChoice().setLockToMonitor(false);  // as a choice made elsewhere
  EXPECT_TRUE(fmain->cbClient.enabled());
  open();
  click(fmain->cbClient);
  ASSERT_TRUE(pumpUntil([&] { return !lockChoice().clientAreaOnly(); }));
  fmain->XiButton2Click();
  saved = readFile(settingsPath());
  EXPECT_NE(saved.find("clientarea=0"), std::string::npos) << saved;
}

TEST_F(SettingsWindowTest, TimerKeepsThePointerFreeWhileVisible) {
  open();
  const RECT corner{0, 0, 100, 100};
  // Stands for a clip that something else set. No call to the window follows, so only its running
  // timer can bring the free clip back.
  ClipCursor(&corner);
  ASSERT_TRUE(pumpUntil([] { return sameRect(currentClip(), freeClip()); }));
  fmain->XiButton2Click();
}

TEST_F(SettingsWindowTest, HotKeyApplyTakesEachMonitorsFullRectangle) {
  struct Case {
    chrome::TBitCheckBox Tfmain::*box;
    UserRect expected;
  };
  // The expected values are x1, x2, y1, y2: monitor 2 begins where the first ends, at 1920, and is
  // 1280 wide and 1024 high.
  for (const Case c : {Case{&Tfmain::RB1, {0, 1920, 0, 1080}}, Case{&Tfmain::RB2, {1920, 3200, 0, 1024}}}) {
    // The second round still finds RB1 checked from the first. Starting over from RB0 clears it,
    // and the direct changes that follow then leave only the wanted box checked.
    fmain->RB0Click();
    ((*fmain).*c.box).setChecked(true);
    (*fmain).RB0.setChecked(false);
    fmain->XiButton7Click();
    const UserRect& r = lockChoice().userRect();
    EXPECT_TRUE(r.x1 == c.expected.x1 && r.x2 == c.expected.x2 && r.y1 == c.expected.y1 && r.y2 == c.expected.y2)
        << r.x1 << "," << r.y1 << " - " << r.x2 << "," << r.y2;
    EXPECT_TRUE(forms().lockEngine->armed());
  }
}

TEST_F(SettingsWindowTest, SelectApplicationDescribesThePickedWindow) {
  // The blanks at the end of the caption are there on purpose: the description drops them before
  // it adds the folder. The window belongs to the test process, so that folder is the test's own.
  ui::Form target({.className = "TPickTarget", .caption = "Picked window  ", .clientWidth = 100, .clientHeight = 80});
  fmain->applyPickedWindow(false, nullptr);
  EXPECT_EQ(fmain->Edit1.text(), "") << "cancelled with no earlier choice";

  fmain->applyPickedWindow(true, target.handle());
  EXPECT_EQ(static_cast<HWND>(lockChoice().target()), target.handle());
  const std::string folder = AppFolder();
  EXPECT_EQ(fmain->Edit1.text(), "Picked window - [" + folder + "] ");
  EXPECT_EQ(fmain->Edit1.hint(), fmain->Edit1.text());
  EXPECT_FALSE(fmain->RB3.checked()) << "the mode boxes are not touched";

  fmain->applyPickedWindow(false, nullptr);
  EXPECT_EQ(static_cast<HWND>(lockChoice().target()), target.handle()) << "a cancelled pick keeps the earlier choice";
}

TEST_F(SettingsWindowTest, AnUnwritableSettingsFileIsReportedAndTheWindowStillCloses) {
  open();
  // Another program holds the file open without sharing it.
  ui::UniqueHandle locker(CreateFileW(ui::wide(settingsPath()).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  // A share mode of 0 makes each later open of the file fail while this handle lives. Had it not
  // been opened, the save would succeed and the test would check nothing.
  ASSERT_TRUE(locker);
  fmain->XiButton2Click();
  EXPECT_FALSE(fmain->visible());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Zentaro.cfg"), std::string::npos) << errors[0];
  errors.clear();
}

// With one or two monitors the second box names monitor 2 where it always
// stood, and no list is there.
TEST_F(SettingsWindowTest, UpToTwoMonitorsTheSecondBoxNamesMonitorTwoAndNoListShows) {
  if (lockChoice().monitors().size() >= settings::kMonitorsForChoice) GTEST_SKIP() << "three monitors or more";
  open();
  EXPECT_EQ(fmain->RB2.text(), "Monitor 2");
  const ui::Bounds b = fmain->RB2.bounds();
  EXPECT_TRUE(b.left == px(168) && b.top == px(176) && b.width == px(97) && b.height == px(17))
      << b.left << "," << b.top << " " << b.width << "x" << b.height;
  EXPECT_FALSE(fmain->cbSecondMonitor.visible());
  EXPECT_EQ(fmain->cbSecondMonitor.choiceCount(), 0);
  fmain->XiButton2Click();
}

// Three monitors or more: the list beside the second box.
class ThreeMonitorsTest : public SettingsWindowTest {
 protected:
  void SetUp() override {
    // The base runs in full before the skip, because TearDown is called for a skipped test too and
    // needs a started application to take down.
    SettingsWindowTest::SetUp();
    if (ui::monitors().size() < settings::kMonitorsForChoice) GTEST_SKIP() << "needs three monitors";
  }
  // "Monitor 3 (1024 x 768)": the number and the size of the system's
  // monitor at that place.
  static std::string itemFor(std::size_t number) {
    // Numbers count from 1 as the user sees them, the system's list from 0.
    const ui::Monitor& m = ui::monitors()[number - 1];
    return "Monitor " + std::to_string(number) + " (" + std::to_string(m.width()) + " x " + std::to_string(m.height()) +
           ")";
  }
  std::string shownItem() const {
    const std::optional<int> index = fmain->cbSecondMonitor.choice();
    return index ? fmain->cbSecondMonitor.choiceText(*index) : "(none)";
  }
  static UserRect monitorRect(std::size_t number) {
    const RECT& r = ui::monitors()[number - 1].bounds;
    // Reorders a RECT into x1, x2, y1, y2: left 3200, top 0, right 4224, bottom 768 becomes {3200,
    // 4224, 0, 768}.
    return {r.left, r.right, r.top, r.bottom};
  }
};

TEST_F(ThreeMonitorsTest, TheListOffersTheMonitorsAfterTheFirstBesideTheSecondBox) {
  open();
  ASSERT_TRUE(fmain->cbSecondMonitor.visible());
  EXPECT_EQ(fmain->RB2.text(), "Monitor") << "the list names the monitor";
  std::vector<std::string> items;
  for (int i = 0; i < fmain->cbSecondMonitor.choiceCount(); ++i) items.push_back(fmain->cbSecondMonitor.choiceText(i));
  std::vector<std::string> expected;
  // Monitor 1 has its own box, so the list begins with 2: index 0 is monitor 2 and index 1 is
  // monitor 3. It ends at the largest number the lock accepts, however many monitors are
  // connected.
  for (std::size_t n = 2; n <= std::min(ui::monitors().size(), lock::kMaxMonitorNumber); ++n)
    expected.push_back(itemFor(n));
  EXPECT_EQ(items, expected);
  EXPECT_EQ(shownItem(), itemFor(2)) << "a fresh start means monitor 2";
  EXPECT_EQ(GetNextDlgTabItem(fmain->frame.body.handle(), fmain->RB2.handle(), FALSE), fmain->cbSecondMonitor.handle())
      << "the list follows its box in the tab order";

  // Placed for the display's scale: beside the box, its texts whole.
  const ui::Bounds box = fmain->RB2.bounds();
  const ui::Bounds list = fmain->cbSecondMonitor.bounds();
  EXPECT_EQ(list.left, px(264));
  EXPECT_EQ(list.width, px(170));
  // Unscaled, a box with the bounds of the two-monitor layout, 97 wide from 168, would end at 265,
  // one past the list's left edge at 264. With the list beside it the box has to be narrower.
  EXPECT_GE(list.left, box.left + box.width) << "the list does not cover its box";
  EXPECT_LE(list.left + list.width, fmain->frame.body.clientSize().cx);
  EXPECT_NEAR(list.top + list.height / 2, box.top + box.height / 2, px(2)) << "centred on the box's line";
  for (const std::string& item : items) {
    const SIZE extent = ui::lineExtent(fmain->cbSecondMonitor.handle(), fmain->cbSecondMonitor.font(), item);
    // The width of a vertical scroll bar is added for the drop-down button, which takes its room
    // from the text.
    EXPECT_LE(extent.cx + ui::systemMetric(SM_CXVSCROLL, fmain->dpi()), list.width) << item << " is cut";
  }
  fmain->XiButton2Click();
}

// A choice by keys, as the user makes it: the second box's mode with that
// monitor, the list keeping the keyboard while the boxes repaint; OK saves
// it by number and screen; the apply step takes the monitor's rectangle
// into the fields, as it does for monitor 2.
TEST_F(ThreeMonitorsTest, ChoosingMonitorThreeChecksTheSecondBoxAndOkSavesIt) {
  open();
  // Starts from monitor 1 and confirmed, so that the mode, the check marks and the lost
  // confirmation must all come from the key. The list stands on monitor 2, and one step down is
  // monitor 3.
  fmain->RB1Click();
  lockChoice().setConfirmed(true);
  ASSERT_TRUE(fmain->cbSecondMonitor.setFocus());
  pressKey(VK_DOWN);
  ASSERT_TRUE(pumpUntil([] { return lockChoice().secondMonitor() == 3u; })) << shownItem();
  EXPECT_EQ(lockChoice().mode(), lock::Mode::monitor2);
  EXPECT_EQ(lockChoice().monitorNumber(), 3u);
  // monitorNumber counts from 1 and chosenMonitorIndex from 0, so monitor 3 has index 2, the same
  // index that monitorEntries() takes below.
  EXPECT_EQ(lockChoice().chosenMonitorIndex(), 2u);
  EXPECT_FALSE(lockChoice().confirmed()) << "as a click on the box";
  EXPECT_TRUE(fmain->RB2.checked());
  EXPECT_FALSE(fmain->RB1.checked());
  EXPECT_EQ(shownItem(), itemFor(3));
  pumpFor(200);
  EXPECT_TRUE(fmain->cbSecondMonitor.focused()) << "the repainted boxes took the keyboard from the list";

  fmain->XiButton2Click();
  const std::string saved = readFile(settingsPath());
  const std::string id = lockChoice().monitorEntries()[2].id;
  ASSERT_FALSE(id.empty()) << "the system names its screens";
  EXPECT_NE(saved.find("start=2\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("monitor=3\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("monitorid=" + id + "\r\n"), std::string::npos) << saved;

  fmain->XiButton7Click();
  // The apply step writes the monitor's rectangle into the user rectangle; opening the window then
  // shows that in the fields.
  EXPECT_EQ(lockChoice().userRect(), monitorRect(3));
  open();
  EXPECT_EQ(shownItem(), itemFor(3)) << "the window opens on the chosen monitor";
  const UserRect r = monitorRect(3);
  EXPECT_EQ(fmain->e1.text(), std::to_string(r.x1));
  EXPECT_EQ(fmain->e2.text(), std::to_string(r.x2));
  EXPECT_EQ(fmain->e3.text(), std::to_string(r.y1));
  EXPECT_EQ(fmain->e4.text(), std::to_string(r.y2));
  fmain->XiButton2Click();
}

// A command or a shortcut changes the choice while the window shows: the
// list and the boxes follow it.
TEST_F(ThreeMonitorsTest, TheListFollowsAChoiceMadeElsewhere) {
  open();
  ASSERT_EQ(lockChoice().chooseMonitor(3, false), lock::Refusal::none);
  EXPECT_EQ(shownItem(), itemFor(3));
  EXPECT_TRUE(fmain->RB2.checked());
  // Choosing monitor 1 changes the mode only. The number behind the second box stays at 3 until
  // monitor 2 is chosen as a mode, which sets it back to 2.
  ASSERT_EQ(lockChoice().chooseMonitor(1, false), lock::Refusal::none);
  EXPECT_TRUE(fmain->RB1.checked());
  EXPECT_EQ(shownItem(), itemFor(3)) << "the second box keeps its monitor";
  ASSERT_EQ(lockChoice().choose(lock::Mode::monitor2, false), lock::Refusal::none);
  EXPECT_EQ(shownItem(), itemFor(2)) << "monitor 2 named as a mode";
  fmain->XiButton2Click();
}

// A file from a larger desk names monitor 5; it shows in the list, and the
// lock waits for it, until the user chooses another.
class StoredMonitorFiveTest : public ThreeMonitorsTest {
 protected:
  void writeSettingsBeforeStart() override {
    // The file names its monitor both by number and by a screen id that matches no connected
    // screen, so neither can lead to a monitor that is there.
    writeFile(settingsPath(), "[Config]\r\nstart=2\r\nmonitor=5\r\nmonitorid=\\\\?\\GONE#5\r\n");
  }
};

TEST_F(StoredMonitorFiveTest, ThreeMonitorsAMonitorNotConnectedStillShowsAsTheChoice) {
  if (ui::monitors().size() >= 5) GTEST_SKIP() << "monitor 5 is there";
  ASSERT_EQ(lockChoice().secondMonitor(), 5u);
  open();
  EXPECT_EQ(shownItem(), "Monitor 5 (not connected)");
  EXPECT_TRUE(fmain->RB2.checked());
  fmain->cbSecondMonitor.setChoice(1);
  // A combo box does not tell its parent about a selection set by program, so the test sends the
  // notification a user's choice would cause. Index 1 is monitor 3.
  SendMessageW(fmain->frame.body.handle(), WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(fmain->cbSecondMonitor.handle()), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(fmain->cbSecondMonitor.handle()));
  EXPECT_EQ(lockChoice().secondMonitor(), 3u);
  fmain->XiButton2Click();
  EXPECT_NE(readFile(settingsPath()).find("monitor=3\r\n"), std::string::npos);
}

class StoredMonitorTwoTest : public SettingsWindowTest {
 protected:
  void writeSettingsBeforeStart() override { writeFile(settingsPath(), "[Config]\r\nstart=2\r\n"); }
};

// Runs only with monitor 1 alone (see scripts/test.sh).
TEST_F(StoredMonitorTwoTest, SingleMonitorStartsInMonitorOneModeAndHidesMonitorTwo) {
  EXPECT_TRUE(fmain->RB1.checked());
  EXPECT_FALSE(fmain->RB2.checked());
  // The file asks for mode 2, but with one monitor the second box cannot stay checked. The OK at
  // creation takes the mode from the boxes and saves it, so start=2 in the file becomes start=1.
  EXPECT_EQ(lockChoice().tipMode(), 1) << "the OK at creation recomputes the mode";
  EXPECT_NE(readFile(settingsPath()).find("start=1"), std::string::npos);
  open();
  EXPECT_TRUE(fmain->RB1.visible());
  EXPECT_FALSE(fmain->RB2.visible());
  EXPECT_EQ(pendingGrab().TotalMonitorWidth, 1920);
  fmain->XiButton2Click();
}

// Runs only with monitor 2 placed left of monitor 1 (see scripts/test.sh).
TEST_F(SettingsWindowTest, LeftArrangementHotKeyApplyTakesMonitorTwoLeftOfTheOrigin) {
  // The boxes are set directly and the window stays closed, as when a hot key is used. Monitor 2
  // is 1280 wide and ends at the origin, so its x runs from -1280 to 0, and the negative edge must
  // come through unchanged.
  fmain->RB2.setChecked(true);
  fmain->RB1.setChecked(false);
  fmain->XiButton7Click();
  const UserRect& r = lockChoice().userRect();
  EXPECT_TRUE(r.x1 == -1280 && r.x2 == 0 && r.y1 == 0 && r.y2 == 1024) << r.x1 << "," << r.y1;
}

}  // namespace
