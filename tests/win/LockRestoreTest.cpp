// The lock engine beyond its timer: a clip cleared by someone else is back
// at the next mouse move, the target window is followed at its own events,
// an idle lock makes no clip calls, "Only while it is in front" lets go while
// another program is in front, and the tray icon shows the lock.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "assets/Resources.h"
#include "lock/LockLogic.h"
#include "tests/OtherProgram.h"
#include "tests/win/AppFixture.h"

using namespace testsupport;

namespace {

constexpr RECT kMonitor1{0, 0, 1920, 1080};
constexpr UINT kMinuteMs = 60000;

// A plain window that counts the mouse moves it receives.
class CountingWindow : public ui::Form {
 public:
  explicit CountingWindow(RECT at)
      : ui::Form({.className = "TCountingWindow",
                  .caption = "Counting window",
                  .clientWidth = at.right - at.left,
                  .clientHeight = at.bottom - at.top}) {
    setBounds({at.left, at.top, at.right - at.left, at.bottom - at.top});
  }
  int mouseMoves = 0;

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MOUSEMOVE) ++mouseMoves;
    return ui::Form::handleMessage(message, wParam, lParam);
  }
};

RECT windowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

class LockRestoreTest : public AppFixture {
 protected:
  // Locks in window mode to `target`, which is brought to the front.
  void lockTo(CountingWindow& target) {
    target.show();
    SetForegroundWindow(target.handle());
    ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == target.handle(); }));
    lockChoice().setTarget(target.handle());
    chooseMode(3);
    StartForm->LockKurzorClick();
    ASSERT_TRUE(clipIs(windowRect(target.handle()))) << describe(currentClip());
  }
  void bringToFront(HWND window) {
    SetForegroundWindow(window);
    ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == window; })) << "the display refused the foreground";
  }
};

TEST_F(LockRestoreTest, AClipClearedBySomeoneElseIsBackAtTheNextMouseMoveWithoutTheTimer) {
  lockChoice().setUserRect({100, 900, 50, 700});
  struct Case {
    int32_t mode;
    RECT area;
    POINT outside;
  };
  const Case cases[] = {{0, {100, 50, 900, 700}, {1500, 900}}, {1, kMonitor1, {2500, 600}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    chooseMode(c.mode);
    StartForm->LockKurzorClick();
    StartForm->Timer1.setInterval(kMinuteMs);  // so only the mouse hook can restore
    ASSERT_TRUE(clipIs(c.area));
    const std::size_t callsBefore = StartForm->engine().clipCalls();

    ClipCursor(nullptr);
    moveMouse(c.outside);
    EXPECT_TRUE(pumpUntil([&] { return clipIs(c.area); }, 2000)) << describe(currentClip());
    POINT at{};
    GetCursorPos(&at);
    EXPECT_TRUE(PtInRect(&c.area, at)) << at.x << "," << at.y;
    EXPECT_EQ(StartForm->engine().clipCalls(), callsBefore + 1) << "one clip call restores it";

    moveMouse({c.area.left + 10, c.area.top + 10});
    pumpFor(150);
    EXPECT_EQ(StartForm->engine().clipCalls(), callsBefore + 1) << "moves inside an intact clip cost no call";
    StartForm->LockKurzorClick();
    StartForm->Timer1.setInterval(125);
  }
}

TEST_F(LockRestoreTest, TheHookRestoresNothingWhileThePointerIsMeantToBeFree) {
  enum class Free { lockOff, settingsOpen, leftButtonHeld };
  CountingWindow target({300, 200, 800, 600});
  for (const Free reason : {Free::lockOff, Free::settingsOpen, Free::leftButtonHeld}) {
    SCOPED_TRACE(static_cast<int>(reason));
    if (reason == Free::leftButtonHeld) {
      lockTo(target);
    } else {
      chooseMode(1);
      StartForm->LockKurzorClick();
    }
    StartForm->Timer1.setInterval(kMinuteMs);
    if (reason == Free::lockOff) StartForm->LockKurzorClick();
    if (reason == Free::settingsOpen) StartForm->Setcursorarea1Click();
    if (reason == Free::leftButtonHeld) {
      moveMouse({400, 300});
      sendMouse(MOUSEEVENTF_LEFTDOWN);
      ASSERT_TRUE(pumpUntil([] { return lockState().LeftButtonDown; }));
      StartForm->Timer1Timer();
    }
    ASSERT_TRUE(clipIs(freeClip())) << describe(currentClip());

    moveMouse({2500, 600});
    pumpFor(300);
    EXPECT_TRUE(clipIs(freeClip())) << describe(currentClip());

    if (reason == Free::leftButtonHeld) {
      sendMouse(MOUSEEVENTF_LEFTUP);
      ASSERT_TRUE(pumpUntil([] { return !lockState().LeftButtonDown; }));
    }
    if (reason == Free::settingsOpen) fmain->XiButton2Click();
    if (StartForm->locked()) StartForm->LockKurzorClick();
    StartForm->Timer1.setInterval(125);
    moveMouse(kParking);
  }
}

// Every clip call may reach the window in front as a mouse move; the figure
// for bare calls is printed, since it is Wine's and not ours.
TEST_F(LockRestoreTest, AnIdleLockMakesNoClipCallsAndSendsTheWindowInFrontNoMoves) {
  CountingWindow front({300, 200, 800, 600});
  lockChoice().setUserRect({200, 900, 100, 700});
  for (const int32_t mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    if (mode == 3) {
      lockTo(front);
    } else {
      front.show();
      bringToFront(front.handle());
      chooseMode(mode);
      StartForm->LockKurzorClick();
    }
    moveMouse({500, 400});  // over the counting window, inside every area but monitor 2's
    pumpFor(200);
    const std::size_t calls = StartForm->engine().clipCalls();
    front.mouseMoves = 0;
    pumpFor(2000);
    EXPECT_EQ(StartForm->engine().clipCalls(), calls) << "16 steps, no clip call";
    EXPECT_EQ(front.mouseMoves, 0);
    StartForm->LockKurzorClick();
  }

  const RECT area{100, 100, 1000, 800};
  moveMouse({500, 400});
  pumpFor(200);
  front.mouseMoves = 0;
  for (int i = 0; i < 16; ++i) ClipCursor(&area);
  pumpFor(300);
  std::printf("[ figure ] 16 bare ClipCursor calls with the same area: %d mouse moves for the window in front\n",
              front.mouseMoves);
  ClipCursor(nullptr);
}

TEST_F(LockRestoreTest, TheTargetIsFollowedAtItsOwnMoveWhereTheSystemReportsIt) {
  SKIP_WITHOUT_WINDOW_EVENT("location change (EVENT_OBJECT_LOCATIONCHANGE)");
  CountingWindow target({300, 200, 800, 600});
  lockTo(target);
  EXPECT_TRUE(StartForm->engine().followingTarget());
  StartForm->Timer1.setInterval(kMinuteMs);
  const auto before = forms().StartForm->engine().windowEvents();

  SetWindowPos(target.handle(), nullptr, 400, 250, 600, 500, SWP_NOZORDER | SWP_NOACTIVATE);
  const bool followed = pumpUntil([] { return clipIs(RECT{400, 250, 1000, 750}); }, 1500);
  const auto after = forms().StartForm->engine().windowEvents();
  std::printf("[ figure ] location changes reported for one SetWindowPos: %zu\n",
              after.locationChanges - before.locationChanges);
  EXPECT_GT(after.locationChanges, before.locationChanges);
  EXPECT_TRUE(followed) << describe(currentClip());

  StartForm->LockKurzorClick();
  EXPECT_FALSE(StartForm->engine().followingTarget()) << "no events are asked for while unlocked";
}

TEST_F(LockRestoreTest, OnlyWhileInFrontFreesThePointerWhileAnotherProgramIsInFront) {
  OtherProgram other;
  ASSERT_NE(other.window(), nullptr) << other.whyNoWindow();
  // On monitor 2, out of the way of clicks on the test's windows.
  other.place({2000, 100, 2600, 500});
  CountingWindow target({300, 200, 800, 600});
  const RECT area{300, 200, 800, 600};

  // Off: today's lock, whoever is in front.
  lockTo(target);
  bringToFront(other.window());
  pumpFor(400);
  EXPECT_TRUE(clipIs(area)) << describe(currentClip());
  StartForm->LockKurzorClick();

  // On: the changes of the window in front alone free and confine the
  // pointer (Wine reports them as focus changes), the timer is slowed to a
  // minute.
  lockChoice().setOnlyInFront(true);
  lockTo(target);
  EXPECT_TRUE(clipIs(area)) << "on, with the target in front";
  StartForm->Timer1.setInterval(kMinuteMs);

  bringToFront(other.window());
  EXPECT_TRUE(pumpUntil([] { return clipIs(freeClip()); }, 1000)) << describe(currentClip());
  EXPECT_TRUE(StartForm->locked()) << "the lock stays on";
  EXPECT_EQ(StartForm->tip(), "Windows application [ Lock ]");
  EXPECT_EQ(StartForm->trayIcon(), StartForm->lockedIcon());
  moveMouse({2500, 600});
  pumpFor(300);
  EXPECT_TRUE(clipIs(freeClip())) << "the mouse hook leaves a freed pointer alone";

  // Back in front by the keyboard or another program, the target has only
  // the timer where the system reports no change (Wine); brought back by a
  // click, the mouse hook asks for the step at the click's release.
  StartForm->Timer1.setInterval(125);
  const auto before = forms().StartForm->engine().windowEvents();
  bringToFront(target.handle());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(pumpUntil([&] { return clipIs(area); }, 1000)) << describe(currentClip());
  const auto after = forms().StartForm->engine().windowEvents();
  std::printf("[ figure ] target back in front to clip: %.1f ms, %zu foreground and %zu focus events\n",
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
              after.foregroundChanges - before.foregroundChanges, after.focusChanges - before.focusChanges);

  StartForm->Timer1.setInterval(kMinuteMs);
  bringToFront(other.window());
  ASSERT_TRUE(pumpUntil([] { return clipIs(freeClip()); }, 1000)) << describe(currentClip());
  clickAt({500, 400});  // on the target
  EXPECT_TRUE(pumpUntil([&] { return clipIs(area); }, 1000))
      << "the click brought it back: " << describe(currentClip());
  StartForm->LockKurzorClick();
  lockChoice().setOnlyInFront(false);
}

TEST_F(LockRestoreTest, TheTrayIconShowsTheLockAndComesBackWithARestartedShell) {
  const HWND tray = StartForm->handle();
  ASSERT_NE(StartForm->lockedIcon(), nullptr);
  EXPECT_EQ(StartForm->trayIcon(), StartForm->unlockedIcon());
  chooseMode(1);
  StartForm->LockKurzorClick();
  EXPECT_EQ(StartForm->trayIcon(), StartForm->lockedIcon());
  EXPECT_EQ(StartForm->tip(), "Monitor 1 [ Lock ]") << "the tip keeps its text";

  NOTIFYICONDATAW data{};
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = tray;
  Shell_NotifyIconW(NIM_DELETE, &data);
  SendMessageW(tray, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(trayIconExists(tray));
  EXPECT_EQ(StartForm->trayIcon(), StartForm->lockedIcon()) << "added again as it was";

  StartForm->LockKurzorClick();
  EXPECT_EQ(StartForm->trayIcon(), StartForm->unlockedIcon());

  // Lost with the target window, the lock goes off and so does its icon.
  lockChoice().setTarget(nullptr);
  chooseMode(3);
  StartForm->LockKurzorClick();
  StartForm->Timer1Timer();
  EXPECT_EQ(StartForm->tip(), lock::kNoSelectionTip);
  EXPECT_EQ(StartForm->trayIcon(), StartForm->unlockedIcon());
}

// The lock mark must survive the tray's small size: at every size the icons
// are drawn for, the two differ in the bottom-right corner and nowhere else, and the
// locked icon covers no pixel the plain one leaves see-through, which the
// shell would leave behind when it draws the plain icon over it.
TEST(TrayIconPictures, TheLockedIconCarriesAVisibleMarkAtEverySize) {
  constexpr COLORREF kSeeThrough = RGB(255, 0, 255);
  for (const int size : {16, 20, 24, 32, 40, 48}) {
    SCOPED_TRACE(size);
    auto pixels = [size, kSeeThrough](int id) {
      ui::UniqueIcon icon(
          static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0)));
      std::vector<COLORREF> out;
      if (!icon) return out;
      HDC screen = GetDC(nullptr);
      HDC memory = CreateCompatibleDC(screen);
      HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
      HGDIOBJ old = SelectObject(memory, bitmap);
      RECT all{0, 0, size, size};
      HBRUSH magenta = CreateSolidBrush(kSeeThrough);
      FillRect(memory, &all, magenta);
      DeleteObject(magenta);
      DrawIconEx(memory, 0, 0, icon.get(), size, size, 0, nullptr, DI_NORMAL);
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) out.push_back(GetPixel(memory, x, y));
      SelectObject(memory, old);
      DeleteObject(bitmap);
      DeleteDC(memory);
      ReleaseDC(nullptr, screen);
      return out;
    };
    const std::vector<COLORREF> plain = pixels(IDI_ZENTARO);
    const std::vector<COLORREF> locked = pixels(IDI_ZENTARO_LOCKED);
    ASSERT_EQ(plain.size(), locked.size());
    ASSERT_FALSE(plain.empty());
    int markPixels = 0;
    int strayPixels = 0;
    int yellow = 0;
    int coversSeeThrough = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * size + x);
        if (locked[i] == RGB(255, 255, 0)) ++yellow;
        if (plain[i] == locked[i]) continue;
        if (plain[i] == kSeeThrough) ++coversSeeThrough;
        (x >= size / 2 && y >= size * 3 / 8 ? markPixels : strayPixels)++;
      }
    EXPECT_GE(markPixels, size * size / 16) << "a mark of at least a sixteenth of the icon";
    EXPECT_EQ(strayPixels, 0);
    EXPECT_GT(yellow, 0);
    EXPECT_EQ(coversSeeThrough, 0);
  }
}

}  // namespace
