// The program's modal windows in front of the window they block: the
// settings window is disabled while the picker or the area grab runs, so a
// modal window behind it would leave the user a window that takes no click.
// The system keeps an owned window above its owner; the fault showed from
// the second opening on.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "picker/uselectWindow.h"
#include "tests/win/AppFixture.h"
#include "tests/win/ModalStep.h"

using namespace testsupport;

namespace {

// Should a close never reach the modal window, the test fails on its
// expectations instead of hanging.
HWND stuckModal = nullptr;
void CALLBACK closeStuckModal(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (stuckModal && IsWindowVisible(stuckModal)) PostMessageW(stuckModal, WM_CLOSE, 0, 0);
}

bool above(HWND front, HWND behind) {
  for (HWND w = GetWindow(behind, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
    if (w == front) return true;
  return false;
}

// Where a modal window stands against the window it blocks.
struct Standing {
  bool shown = false;
  bool ownedByBlocked = false;
  bool aboveBlocked = false;
  bool foreground = false;
  bool active = false;
  bool blockedDisabled = false;
};

Standing standingOf(HWND modal, HWND blocked) {
  return {IsWindowVisible(modal) != FALSE, GetWindow(modal, GW_OWNER) == blocked,
          above(modal, blocked),           GetForegroundWindow() == modal,
          GetActiveWindow() == modal,      IsWindowEnabled(blocked) == FALSE};
}

void expectInFront(const Standing& s) {
  EXPECT_TRUE(s.shown);
  EXPECT_TRUE(s.blockedDisabled) << "the blocked window waits for it";
  EXPECT_TRUE(s.ownedByBlocked);
  EXPECT_TRUE(s.aboveBlocked) << "in front of the blocked window";
  EXPECT_TRUE(s.foreground);
  EXPECT_TRUE(s.active);
}

using ModalOwnerTest = WindowTest;

class ModalOrderTest : public AppFixture {
 protected:
  void openSettings() {
    StartForm->Setcursorarea1Click();
    ASSERT_TRUE(pumpUntil([&] { return fmain->visible() && fmain->active(); }));
  }

  // "Select application" with the picker's list built, closed by `close`.
  Standing selectApplication(const std::function<void()>& close) {
    TFselectWindow& picker = *forms().FselectWindow;
    Standing seen;
    whenReady([&] { return picker.Panel2.visible(); },
              [&] {
                seen = standingOf(picker.handle(), fmain->handle());
                close();
              });
    stuckModal = picker.handle();
    const UINT_PTR backstop = SetTimer(nullptr, 0, 8000, closeStuckModal);
    fmain->xselect.click();
    KillTimer(nullptr, backstop);
    return seen;
  }

  // "Set area" with the overlay shown, closed at once.
  Standing setArea() {
    const HWND overlay = fGrab->handle();
    Standing seen;
    whenReady([overlay] { return IsWindowVisible(overlay) != FALSE; },
              [&] {
                seen = standingOf(overlay, fmain->handle());
                PostMessageW(overlay, WM_CLOSE, 0, 0);
              });
    fmain->XiButton1Click();
    return seen;
  }
};

// Escape closed the first opening; every later one, also from a settings
// window opened afresh, came up behind the settings window.
TEST_F(ModalOrderTest, ThePickerOpensInFrontOfTheSettingsWindowAtEveryOpening) {
  const HWND picker = forms().FselectWindow->handle();
  openSettings();
  for (int opening = 1; opening <= 3; ++opening) {
    SCOPED_TRACE(opening);
    expectInFront(selectApplication([] { pressKey(VK_ESCAPE); }));
    EXPECT_FALSE(IsWindowVisible(picker));
    EXPECT_TRUE(IsWindowEnabled(fmain->handle()));
    EXPECT_EQ(GetWindow(picker, GW_OWNER), fmain->handle()) << "it stays owned by the window it blocked last";
  }

  fmain->xCloseClick();
  ASSERT_TRUE(pumpUntil([&] { return !fmain->visible(); }));
  openSettings();
  SCOPED_TRACE("settings window opened afresh");
  expectInFront(selectApplication([] { pressKey(VK_ESCAPE); }));
  expectInFront(selectApplication([] { forms().FselectWindow->XiButton2.click(); }));
  EXPECT_TRUE(fmain->active());
}

// A late activation of the blocked settings window (the system's focus
// event for it arriving after the picker opened) closed the picker as if
// the user had come back to the settings window.
TEST_F(ModalOrderTest, AnActivationOfTheSettingsWindowUnderThePickerLeavesThePickerOpenAndInFront) {
  openSettings();
  TFselectWindow& picker = *forms().FselectWindow;
  Standing afterwards;
  selectApplication([&] {
    SetActiveWindow(fmain->handle());
    // The picker's modal loop runs on: look again from within it.
    const DWORD activated = GetTickCount();
    whenReady([activated] { return GetTickCount() - activated > 500; },
              [&] {
                afterwards = standingOf(picker.handle(), fmain->handle());
                pressKey(VK_ESCAPE);
              });
  });
  EXPECT_TRUE(afterwards.shown) << "the picker stays open";
  expectInFront(afterwards);
  EXPECT_FALSE(picker.visible());
  EXPECT_TRUE(fmain->active());
}

TEST_F(ModalOrderTest, TheAreaGrabOpensInFrontOfTheSettingsWindowAtEveryOpening) {
  openSettings();
  fmain->RB0Click();
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    expectInFront(setArea());
    EXPECT_FALSE(IsWindowVisible(fGrab->handle()));
    EXPECT_EQ(GetWindow(fGrab->handle(), GW_OWNER), fmain->handle());
  }
}

// Every modal form of ours, not only those the settings window opens: one
// shown without naming the window it blocks is owned by the active window.
TEST_F(ModalOwnerTest, AModalFormIsOwnedByTheActiveWindowItBlocks) {
  auto options = [](const char* className) {
    return ui::FormOptions{.className = className, .caption = "Zentaro", .stayOnTop = true};
  };
  ui::Form blocked(options("TBlockedTestForm"));
  blocked.show();
  ASSERT_TRUE(pumpUntil([&] { return blocked.active(); }));
  ui::Form modal(options("TOwnedModalTestForm"));
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    Standing seen;
    whenReady([&] { return modal.visible(); },
              [&] {
                seen = standingOf(modal.handle(), blocked.handle());
                modal.close();
              });
    modal.showModal();
    expectInFront(seen);
    EXPECT_EQ(GetWindow(modal.handle(), GW_OWNER), blocked.handle());
    EXPECT_TRUE(blocked.active());
  }
}

}  // namespace
