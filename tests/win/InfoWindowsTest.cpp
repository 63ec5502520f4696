// The monitor details window and the about box in process: the listing
// against what the system reports, reopening, Escape by focus, activation
// by the program versus a return from elsewhere, the version text, and where
// the about box stands after a drag and a re-activation.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "BuildConfig.h"
#include "info/InfoText.h"
#include "info/uabout.h"
#include "info/udetail.h"
#include "tests/win/AppFixture.h"
#include "ui/Screen.h"
#include "ui/Timer.h"
#include "ui/WideText.h"

using namespace testsupport;

namespace {

std::string ownExe() {
  wchar_t path[MAX_PATH]{};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return ui::narrow(path);
}

std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\') + 1); }

int screenDepth() {
  HDC screen = GetDC(nullptr);
  const int depth = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  return depth;
}

// A top-level window on a thread of its own: to this program's windows it
// looks like another program's window taking the foreground.
class ForeignWindow {
 public:
  ForeignWindow()
      : thread_([this] {
          threadId_ = GetCurrentThreadId();
          window_ = CreateWindowExW(0, L"STATIC", L"elsewhere", WS_POPUP | WS_VISIBLE, 50, 700, 200, 100, nullptr,
                                    nullptr, nullptr, nullptr);
          ready_ = true;
          MSG message{};
          while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
          DestroyWindow(window_);
        }) {
    pumpUntil([&] { return ready_.load(); });
  }
  ~ForeignWindow() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND handle() const { return window_; }

 private:
  HWND window_ = nullptr;
  DWORD threadId_ = 0;
  std::atomic<bool> ready_{false};
  std::thread thread_;
};

class InfoWindowsTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    fDetail = forms().fDetail;
    fabout = forms().fabout;
  }

  void openDetails() {
    StartForm->MonitorDetails1Click();
    ASSERT_TRUE(pumpUntil([&] { return fDetail->active() && !fDetail->Memodisplay.lines().empty(); }));
  }
  void clickOn(HWND window, int x, int y) {
    moveMouse(toScreen(window, x, y));
    sendMouse(MOUSEEVENTF_LEFTDOWN);
    sendMouse(MOUSEEVENTF_LEFTUP);
  }
  bool activate(HWND window) {
    SetForegroundWindow(window);
    return pumpUntil([&] { return GetForegroundWindow() == window; });
  }

  // What the listing should say about device `index`, from the monitor list
  // and the screen, not from the calls the window makes.
  std::vector<std::string> expectedBlock(std::size_t index, const ui::Monitor& monitor) {
    DISPLAY_DEVICEW device{};
    device.cb = sizeof(device);
    EXPECT_TRUE(EnumDisplayDevicesW(nullptr, static_cast<DWORD>(index), &device, 0));
    return {" ",
            "Monitor " + std::to_string(index + 1),
            monitor.deviceName,
            ui::narrow(device.DeviceString),
            "Resolution " + std::to_string(monitor.width()) + " x " + std::to_string(monitor.height()),
            "Bits per pixels " + std::to_string(screenDepth()),
            info::separatorLine()};
  }

  TfDetail* fDetail = nullptr;
  Tfabout* fabout = nullptr;
};

TEST_F(InfoWindowsTest, DetailsListBothMonitorsAsTheSystemReportsThemAndReopeningDoesNotDoubleIt) {
  openDetails();
  const std::vector<ui::Monitor> monitors = ui::monitors();
  ASSERT_EQ(monitors.size(), 2u);
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const std::vector<std::string> block = expectedBlock(i, monitors[i]);
    expected.insert(expected.end(), block.begin(), block.end());
  }
  expected.push_back(" ");  // a third device index the system does not know
  EXPECT_EQ(fDetail->Memodisplay.lines(), expected);
  EXPECT_NE(std::find(expected.begin(), expected.end(), "Resolution 1920 x 1080"), expected.end());
  EXPECT_NE(std::find(expected.begin(), expected.end(), "Resolution 1280 x 1024"), expected.end());

  const ui::Bounds placed = fDetail->bounds();
  EXPECT_EQ(placed.left, px(427));
  EXPECT_EQ(placed.top, px(98));
  EXPECT_EQ(fDetail->clientSize().cx, px(600));
  EXPECT_EQ(fDetail->clientSize().cy, px(452));
  EXPECT_EQ(fDetail->xClose.left(), px(600) - px(30)) << "the close button sits flush right";

  clickOn(fDetail->XiButton2.handle(), 37, 12);
  ASSERT_TRUE(pumpUntil([&] { return !fDetail->visible(); })) << "Close hides the window";
  openDetails();
  EXPECT_EQ(fDetail->Memodisplay.lines(), expected) << "the listing is rebuilt, not appended";
  EXPECT_TRUE(errors.empty());
}

// Only becoming the program's active window lists again: coming back from
// another program leaves the text box as it was.
TEST_F(InfoWindowsTest, DetailsListAgainOnActivationByTheProgramButNotOnReturnFromElsewhere) {
  openDetails();
  fDetail->Memodisplay.clear();
  {
    ForeignWindow elsewhere;
    ASSERT_TRUE(activate(elsewhere.handle()));
    ASSERT_TRUE(activate(fDetail->handle()));
    pumpUntil([&] { return !fDetail->Memodisplay.lines().empty(); }, 300);
    EXPECT_TRUE(fDetail->Memodisplay.lines().empty()) << "a return from another program listed again";
  }
  StartForm->Setcursorarea1Click();
  ASSERT_TRUE(pumpUntil([&] { return fmain->active(); }));
  ASSERT_TRUE(activate(fDetail->handle()));
  EXPECT_TRUE(pumpUntil([&] { return !fDetail->Memodisplay.lines().empty(); }))
      << "coming from another window of the program is an activation";
}

TEST_F(InfoWindowsTest, DetailsEscapeClosesWithTheFocusOnTheHiddenButtonButNotInTheTextBox) {
  openDetails();
  ASSERT_LT(fDetail->bt102.left(), 0) << "bt102 stays out of sight";
  EXPECT_TRUE(pumpUntil([&] { return fDetail->bt102.focused(); })) << "bt102 holds the focus when the window opens";
  pressKey(VK_ESCAPE);
  ASSERT_TRUE(pumpUntil([&] { return !fDetail->visible(); })) << "Escape on bt102 closes the window";

  openDetails();
  clickOn(fDetail->Memodisplay.handle(), 40, 5);
  ASSERT_TRUE(pumpUntil([&] { return fDetail->Memodisplay.focused(); }));
  pressKey(VK_ESCAPE);
  // Ctrl+End after Escape moves the caret to the end: once it has, Escape
  // has certainly been handled.
  sendKey(VK_CONTROL, true);
  pressKey(VK_END);
  sendKey(VK_CONTROL, false);
  const auto length = static_cast<DWORD>(GetWindowTextLengthW(fDetail->Memodisplay.handle()));
  EXPECT_TRUE(pumpUntil([&] {
    DWORD end = 0;
    SendMessageW(fDetail->Memodisplay.handle(), EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
    return end == length;
  }));
  EXPECT_TRUE(fDetail->visible()) << "Escape in the text box closed the window";
  EXPECT_TRUE(fDetail->Memodisplay.focused());
}

// With one monitor two device indices are asked: the second is either
// unknown (its blank line ends the listing) or a device off the desktop.
TEST_F(InfoWindowsTest, DetailsListMonitorOneAloneInTheSingleMonitorArrangement) {
  const std::vector<ui::Monitor> monitors = ui::monitors();
  if (monitors.size() != 1) GTEST_SKIP() << "needs the SingleMonitor arrangement";
  openDetails();
  std::vector<std::string> expected = expectedBlock(0, monitors[0]);
  expected.push_back(" ");
  DISPLAY_DEVICEW second{};
  second.cb = sizeof(second);
  if (EnumDisplayDevicesW(nullptr, 1, &second, 0)) {
    ASSERT_FALSE(second.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP);
    for (const char* line : {"Monitor 2", "Monitor isn't active"}) expected.push_back(line);
    expected.push_back(ui::narrow(second.DeviceName));
    expected.push_back(ui::narrow(second.DeviceString));
    expected.push_back(info::separatorLine());
  }
  EXPECT_EQ(fDetail->Memodisplay.lines(), expected);
  EXPECT_EQ(expected[4], "Resolution 1920 x 1080");
}

TEST(FileVersionText, GivesAllFourPartsOrNothingWithoutVersionInformation) {
  EXPECT_EQ(FileVersionText(folderOf(ownExe()) + "Zentaro.exe"), "1.1.0.2");
  EXPECT_EQ(FileVersionText(ownExe()), "9.8.7.6") << "the window tests' own version block";
  EXPECT_EQ(FileVersionText(folderOf(ownExe()) + "LinkRecorder.exe"), "") << "a program with no version block";
  EXPECT_EQ(FileVersionText(folderOf(ownExe()) + "no such file.exe"), "");
}

class AboutBoxTest : public InfoWindowsTest {
 protected:
  // The about box's place, measured from the desktop origin by the first
  // monitor's size alone.
  static POINT centredPlace() {
    const ui::Monitor first = ui::monitors().at(0);
    return {first.width() / 2 - px(410) / 2, first.height() / 2 - px(370) / 2};
  }
  void showAbout() {
    fabout->show();
    ASSERT_TRUE(pumpUntil([&] { return fabout->active(); }));
  }
  void expectCentred(const char* when) {
    const POINT place = centredPlace();
    EXPECT_EQ(fabout->left(), place.x) << when;
    EXPECT_EQ(fabout->top(), place.y) << when;
  }
};

TEST_F(AboutBoxTest, ShowsTheVersionAndComesBackToTheCentreAfterADragAndAReturn) {
  showAbout();
  EXPECT_EQ(fabout->clientSize().cx, px(410));
  EXPECT_EQ(fabout->clientSize().cy, px(370));
  EXPECT_EQ(fabout->Label2.text(), "Current Version: ");
  EXPECT_EQ(fabout->Label3.text(), "9.8.7.6") << "the version of the program the box runs in";
  EXPECT_EQ(fabout->LTISk3.text(), ZENTARO_HOMEPAGE);
  EXPECT_EQ(fabout->Label5.text(), ZENTARO_SUPPORT_MAIL);
  EXPECT_EQ(fabout->xClose.left(), px(410) - px(30));
  expectCentred("on opening");

  // Drag by a free spot of the white body.
  const POINT start = toScreen(fabout->RGPanel1.handle(), 300, 40);
  {
    InputScript drag({[&] { moveMouse(start); }, [] { sendMouse(MOUSEEVENTF_LEFTDOWN); },
                      [&] {
                        moveMouse({start.x - 100, start.y + 60});
                      },
                      [&] {
                        moveMouse({start.x - 200, start.y + 120});
                      },
                      [] { sendMouse(MOUSEEVENTF_LEFTUP); }});
    pumpUntil([&] { return drag.finished(); }, 5000);
  }
  ASSERT_TRUE(pumpUntil([&] { return fabout->left() == centredPlace().x - 200; })) << "the body drags the box";
  EXPECT_EQ(fabout->top(), centredPlace().y + 120);

  ForeignWindow elsewhere;
  ASSERT_TRUE(activate(elsewhere.handle()));
  ASSERT_TRUE(activate(fabout->handle()));
  expectCentred("after a return to the box");
}

TEST_F(AboutBoxTest, StandsByTheFirstMonitorsSizeInTheLeftArrangement) {
  const std::vector<ui::Monitor> monitors = ui::monitors();
  ASSERT_EQ(monitors.size(), 2u);
  if (monitors[1].left() >= 0) GTEST_SKIP() << "needs the LeftArrangement arrangement";
  showAbout();
  expectCentred("with monitor 2 left of monitor 1");
  EXPECT_EQ(fabout->left(), 1920 / 2 - px(410) / 2);
}

// The tray item shows the box modally; Escape ends it. While the box is up,
// the item does nothing more.
TEST_F(AboutBoxTest, TrayItemShowsItModallyAndEscapeClosesIt) {
  bool sawModal = false;
  bool escaped = false;
  int ticks = 0;
  ui::Timer probe(50, true);
  probe.onTimer = [&] {
    // Never leaves the test stuck in the modal loop, whatever goes wrong.
    if (++ticks > 200) fabout->setModalResult(ui::ModalResult::cancel);
    if (escaped || !fabout->active()) return;
    sawModal = fabout->modal();
    StartForm->aBOUT1Click();  // returns at once: the box is already up
    escaped = true;
    pressKey(VK_ESCAPE);
  };
  StartForm->aBOUT1Click();
  probe.setEnabled(false);
  EXPECT_TRUE(sawModal);
  EXPECT_TRUE(escaped);
  EXPECT_LE(ticks, 200) << "Escape did not close the box";
  EXPECT_FALSE(fabout->visible());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
