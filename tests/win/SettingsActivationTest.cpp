// The settings window's activation steps: they run when the window becomes
// the program's active window, not when the user merely comes back to it
// from another program, so what was drawn or arrowed stays in the fields.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "picker/uselectWindow.h"
#include "tests/OtherProgram.h"
#include "tests/win/AppFixture.h"

using namespace testsupport;

namespace {

class SettingsActivationTest : public AppFixture {
 protected:
  void open() {
    StartForm->Setcursorarea1Click();
    ASSERT_TRUE(pumpUntil([&] { return fmain->visible() && fmain->active() && !lockChoice().confirmed(); }));
  }
  std::array<std::string, 4> fields() const {
    return {fmain->e1.text(), fmain->e2.text(), fmain->e3.text(), fmain->e4.text()};
  }

  // Away to the other program and back, as the user would switch.
  void switchAwayAndBack(const OtherProgram& other) {
    ASSERT_NE(other.window(), nullptr) << other.whyNoWindow();
    SetForegroundWindow(other.window());
    ASSERT_TRUE(pumpUntil([&] { return !fmain->active() && GetForegroundWindow() == other.window(); }));
    SetForegroundWindow(fmain->handle());
    ASSERT_TRUE(pumpUntil([&] { return fmain->active(); }));
    pumpFor(200);
  }
};

TEST_F(SettingsActivationTest, ComingBackFromAnotherProgramKeepsTheDrawnArea) {
  lockChoice().setUserRect({0, 1920, 0, 1080});
  open();
  fmain->RB0Click();
  // A real drag on the overlay, played while "Set area" runs its modal loop.
  const HWND overlay = fGrab->handle();
  InputScript script({[overlay] { waitUntil([overlay] { return IsWindowVisible(overlay) != FALSE; }); },
                      // Each event carries its place, so a late move cannot shift a press.
                      [] {
                        sendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN, {200, 300});
                      },
                      [] {
                        sendMouse(MOUSEEVENTF_MOVE, {700, 650});
                      },
                      [] {
                        sendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP, {700, 650});
                      },
                      [overlay] {
                        if (!waitUntil([overlay] { return !IsWindowVisible(overlay); }))
                          PostMessageW(overlay, WM_CLOSE, 0, 0);
                      }});
  fmain->XiButton1Click();
  ASSERT_TRUE(pendingGrab().AreaGrabbed);
  const std::array<std::string, 4> drawn = fields();
  EXPECT_EQ(drawn, (std::array<std::string, 4>{"200", "700", "300", "650"}));

  OtherProgram other;
  switchAwayAndBack(other);
  EXPECT_EQ(fields(), drawn) << "the fields still show what was drawn";
  fmain->XiButton2Click();
  const UserRect& r = lockChoice().userRect();
  EXPECT_TRUE(r.x1 == 200 && r.x2 == 700 && r.y1 == 300 && r.y2 == 650) << "and OK applies it";
}

TEST_F(SettingsActivationTest, ArrowedValuesSurviveASwitchButAnActivationFromTheProgramsOwnWindowShowsTheArea) {
  lockChoice().setUserRect({100, 900, 50, 700});
  open();
  fmain->RB1Click();  // the arrows change the fields only
  for (int click = 0; click < 3; ++click) {
    moveMouse(toScreen(fmain->ud1.handle(), 8, 4));
    sendMouse(MOUSEEVENTF_LEFTDOWN);
    sendMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(pumpUntil([&] { return fmain->e1.text() == std::to_string(101 + click); }));
  }

  OtherProgram other;
  switchAwayAndBack(other);
  EXPECT_EQ(fmain->e1.text(), "103") << "switching programs is no activation of the window";

  // The picker is one of the program's own windows: coming back from it runs
  // the steps, which close it and show the user rectangle again.
  TFselectWindow& picker = *forms().FselectWindow;
  picker.show();
  ASSERT_TRUE(pumpUntil([&] { return picker.Panel2.visible() && !fmain->active(); }, 20000));
  lockChoice().setConfirmed(true);
  SetForegroundWindow(fmain->handle());
  ASSERT_TRUE(pumpUntil([&] { return fmain->active(); }));
  EXPECT_TRUE(pumpUntil([&] { return !picker.visible(); }));
  EXPECT_EQ(fmain->e1.text(), "100");
  EXPECT_FALSE(lockChoice().confirmed());
}

}  // namespace
