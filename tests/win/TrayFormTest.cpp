// The tray form: its callback, its menu's autostart item, the close query
// that saves, and the icon's return after the shell restarts.

#include <gtest/gtest.h>

#include <optional>

#include "app/Autostart.h"
#include "app/AutostartCommand.h"
#include "tests/win/AppFixture.h"
#include "ui/Errors.h"
#include "ui/Registry.h"
#include "ui/WideText.h"

using namespace testsupport;

namespace {

std::optional<std::string> runValue() {
  std::optional<ui::RegistryKey> key;
  if (ui::RegistryKey::openCurrentUser(autostart::kRunKey, ui::RegistryKey::Mode::open, key) != ERROR_SUCCESS)
    return std::nullopt;
  return key->readString(autostart::kRunValue);
}

void setRunValue(const std::optional<std::string>& value) {
  std::optional<ui::RegistryKey> key;
  ASSERT_EQ(ui::RegistryKey::openCurrentUser(autostart::kRunKey, ui::RegistryKey::Mode::create, key), ERROR_SUCCESS);
  if (value)
    key->writeString(autostart::kRunValue, *value);
  else
    key->deleteValue(autostart::kRunValue);
}

class TrayFormTest : public AppFixture {
 protected:
  void SetUp() override {
    saved = runValue();
    setRunValue(std::nullopt);
    AppFixture::SetUp();
  }
  void TearDown() override {
    AppFixture::TearDown();
    setRunValue(saved);
  }
  std::optional<std::string> saved;
};

TEST_F(TrayFormTest, LoadAtStartupWritesAQuotedCommandAndShowsTheTruth) {
  EXPECT_FALSE(StartForm->loadAtStartUp.checked()) << "no Run value exists, so the item is not checked";

  StartForm->loadAtStartUpClick();
  EXPECT_TRUE(StartForm->loadAtStartUp.checked());
  EXPECT_EQ(runValue(), autostart::commandFor(ExePath()));

  StartForm->loadAtStartUpClick();
  EXPECT_FALSE(StartForm->loadAtStartUp.checked());
  EXPECT_FALSE(runValue());

  setRunValue(ExePath());  // an entry of an earlier version, unquoted
  StartForm->StartLoadSettings();
  EXPECT_TRUE(StartForm->loadAtStartUp.checked());
  setRunValue("\"C:\\Elsewhere\\Zentaro.exe\"");
  StartForm->StartLoadSettings();
  EXPECT_FALSE(StartForm->loadAtStartUp.checked()) << "an entry for another copy is not ours";
}

TEST_F(TrayFormTest, CloseQuerySavesAreaLoadAndModeAndNeverRefuses) {
  lockChoice().setUserRect({1, 2, 3, 4});
  fmain->checkMode(2);
  StartForm->loadAtStartUpClick();
  SendMessageW(StartForm->handle(), WM_QUERYENDSESSION, 0, 0);
  EXPECT_EQ(readFile(settingsPath()), "[Xy]\r\nx1=1\r\nx2=2\r\ny1=3\r\ny2=4\r\n\r\n[Config]\r\nstart=2\r\nmonitorid=" +
                                          lockChoice().monitorId() + "\r\nload=1\r\n\r\n");
  EXPECT_EQ(lockChoice().monitorId(), lockChoice().monitorEntries().at(1).id) << "monitor 2's screen";

  ui::UniqueHandle locker(CreateFileW(ui::wide(settingsPath()).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_EQ(SendMessageW(StartForm->handle(), WM_QUERYENDSESSION, 0, 0), TRUE) << "an unwritable file never traps";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Zentaro.cfg"), std::string::npos);
  errors.clear();
}

// Log-off and shutdown may end the process as soon as the session's end is
// answered: the pointer is freed then, and no later step clips again. A
// query alone, which another program may still refuse, changes nothing.
TEST_F(TrayFormTest, TheSessionsEndFreesThePointerForGoodAndItsQueryAloneKeepsTheLock) {
  chooseMode(lock::kModeMonitor2);
  StartForm->LockKurzorClick();
  ASSERT_TRUE(clipIs(RECT{1920, 0, 3200, 1024})) << describe(currentClip());
  SendMessageW(StartForm->handle(), WM_QUERYENDSESSION, 0, 0);
  StartForm->Timer1Timer();
  EXPECT_TRUE(StartForm->locked());
  EXPECT_TRUE(clipIs(RECT{1920, 0, 3200, 1024})) << describe(currentClip());

  SendMessageW(StartForm->handle(), WM_ENDSESSION, TRUE, 0);
  EXPECT_FALSE(StartForm->locked());
  EXPECT_TRUE(clipIs(freeClip())) << describe(currentClip());
  StartForm->Timer1Timer();
  StartForm->LockKurzorClick();
  EXPECT_TRUE(clipIs(freeClip())) << "a step after the end clipped again: " << describe(currentClip());
}

TEST_F(TrayFormTest, LeftPressOnTheIconOpensTheSettingsWindowOtherEventsDoNothing) {
  for (UINT ignored : {WM_MOUSEMOVE, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_MBUTTONDOWN, WM_RBUTTONDOWN}) {
    SendMessageW(StartForm->handle(), kTrayCallbackMessage, 0, ignored);
    EXPECT_FALSE(fmain->visible()) << ignored;
  }
  const RECT corner{0, 0, 200, 200};
  ClipCursor(&corner);
  SendMessageW(StartForm->handle(), kTrayCallbackMessage, 0, WM_LBUTTONDOWN);
  EXPECT_TRUE(fmain->visible());
  EXPECT_FALSE(forms().lockEngine->armed());
  EXPECT_TRUE(fmain->Timer1.enabled());
  EXPECT_TRUE(sameRect(currentClip(), freeClip())) << "opening releases the pointer";
  fmain->XiButton2Click();
}

TEST_F(TrayFormTest, IconReturnsWhenTheTaskbarIsRecreated) {
  const HWND tray = StartForm->handle();
  ASSERT_TRUE(trayIconExists(tray));
  NOTIFYICONDATAW data{};
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = tray;
  Shell_NotifyIconW(NIM_DELETE, &data);  // what a crashed shell leaves behind
  ASSERT_FALSE(trayIconExists(tray));

  SendMessageW(tray, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(trayIconExists(tray));
}

// Any program may broadcast "TaskbarCreated", not only a restarted taskbar:
// with the icon still there, the refused add is no failure: no retry, no
// box, and the icon still goes when the program does.
TEST_F(TrayFormTest, ATaskbarCreatedThatNoTaskbarSentLeavesTheIconAsItIs) {
  const HWND tray = StartForm->handle();
  ASSERT_TRUE(trayIconExists(tray));
  StartForm->setTrayRetry(20, 3);
  SendMessageW(tray, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(StartForm->trayIconShown());
  pumpFor(300);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(trayIconExists(tray));
  zentaro.reset();
  EXPECT_FALSE(trayIconExists(tray)) << "the icon stayed behind the program";
}

// A tray form of its own, made before FormCreate so the shell and the hook
// can be played: a shell that is not ready yet, a system that refuses hooks.
class TrayStartTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    expectsErrors = true;
  }

  // The real shell, refusing the first `refusals` adds.
  static TStartForm::ShellNotifier refusingFirstAdds(int refusals, int& adds) {
    return [refusals, &adds](DWORD action, NOTIFYICONDATAW* record) -> BOOL {
      if (action == NIM_ADD && ++adds <= refusals) return FALSE;
      return Shell_NotifyIconW(action, record);
    };
  }
};

TEST_F(TrayStartTest, ARefusedIconIsAddedAgainUntilTheShellTakesIt) {
  TStartForm form;
  int adds = 0;
  form.setShellNotifier(refusingFirstAdds(2, adds));
  form.setTrayRetry(50, 60);
  form.FormCreate();
  EXPECT_FALSE(form.trayIconShown());

  ASSERT_TRUE(pumpUntil([&] { return form.trayIconShown(); }));
  EXPECT_EQ(adds, 3);
  EXPECT_TRUE(trayIconExists(form.handle()));
  EXPECT_TRUE(errors.empty());
  pumpFor(200);
  EXPECT_EQ(adds, 3) << "no add after the icon is there";
}

TEST_F(TrayStartTest, AShellThatNeverTakesTheIconIsReportedOnce) {
  TStartForm form;
  int adds = 0;
  form.setShellNotifier(refusingFirstAdds(1000, adds));
  form.setTrayRetry(20, 5);
  form.FormCreate();

  ASSERT_TRUE(pumpUntil([&] { return !errors.empty(); }));
  pumpFor(200);
  EXPECT_EQ(adds, 6) << "the first add and five more";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("notification area"), std::string::npos) << errors[0];
}

TEST_F(TrayStartTest, ARefusedMouseHookIsReportedWithTheReasonAndTheProgramGoesOn) {
  TStartForm form;
  form.engine().options().hookInstaller = ([](HOOKPROC) -> HHOOK {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  });
  form.FormCreate();

  EXPECT_FALSE(form.engine().mouseHookInstalled());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("mouse hook"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(ui::systemErrorText(ERROR_ACCESS_DENIED)), std::string::npos) << errors[0];
  EXPECT_TRUE(form.trayIconShown()) << "the icon, the program's way in, is there all the same";
}

TEST_F(TrayStartTest, TheRealHookIsInstalled) {
  TStartForm form;
  form.FormCreate();
  EXPECT_TRUE(form.engine().mouseHookInstalled());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
