// An app hosted in another process's frame, end to end: the real Zentaro,
// a frame host's window (a copy of the sample program with the frame's
// class) and an app's content put inside it by another copy. The picker's
// tile names the app, "Remember the program" remembers the app, and the
// list of programs' row for the app holds while its frame is in front.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lock/ProcessPath.h"
#include "tests/e2e/SampleProgram.h"
#include "tests/e2e/TargetWindow.h"
#include "tests/e2e/TrayDriver.h"
#include "ui/SettingsEncoding.h"
#include "ui/WideText.h"

using namespace e2e;

namespace {

constexpr RECT kMonitor1{0, 0, 1920, 1080};
constexpr RECT kFramePlace{300, 200, 900, 700};
constexpr RECT kOtherPlace{1000, 300, 1500, 700};
// Two timer steps, with room for a loaded machine.
constexpr int kStepsMs = 2000;

// The sample program copied to `name` in `subfolder` of the test's folder.
std::string copySample(const TempFolder& folder, const std::string& subfolder, const char* name) {
  CreateDirectoryW(ui::wide(folder.file(subfolder)).c_str(), nullptr);
  const std::string target = folder.file(subfolder + "\\" + name);
  EXPECT_TRUE(CopyFileW(ui::wide(sampleExe()).c_str(), ui::wide(target).c_str(), FALSE)) << target;
  return target;
}

std::string savedSettings(const TempFolder& folder) {
  return ui::decodeSettingsBytes(readFile(folder.file("Zentaro.cfg")), [](std::string_view) { return std::string(); });
}

class HostedAppEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    skipNotice(folder);
    ASSERT_NE(frame.window(), nullptr) << frame.whyNoWindow();
    content = std::make_unique<SampleProgram>(app, "", kFramePlace, folder.path(),
                                              SampleStyle{.windowClass = kHostedContentClass, .into = frame.window()});
    ASSERT_NE(content->window(), nullptr)
        << "the content was not put into the frame: exit code " << content->exitCode();
  }
  void TearDown() override { ClipCursor(nullptr); }

  TempFolder folder;
  // In folders of their own, so the settings window's description, which
  // names the folder, tells them apart.
  const std::string frameHost = copySample(folder, "FrameHost", "ApplicationFrameHost.exe");
  const std::string app = copySample(folder, "App", "HostedApp.exe");
  SampleProgram frame{frameHost, "Hosted app", kFramePlace, folder.path(), {.windowClass = kFrameHostClass}};
  std::unique_ptr<SampleProgram> content;
};

TEST_F(HostedAppEndToEnd, ThePickerNamesTheAppAndRememberTheProgramRemembersIt) {
  ZentaroProcess zentaro(folder.path());
  HWND tray = startTray(zentaro);
  HWND settings = openSettings(zentaro, tray);
  const FoundTile tile = pickInSettings(zentaro, settings, " HOSTED APP");
  ASSERT_NE(tile.tile, nullptr);
  EXPECT_EQ(tile.path, app);
  EXPECT_NE(windowText(editOf(settings, 4)).find(folder.file("App\\]")), std::string::npos)
      << windowText(editOf(settings, 4));
  clickAt(settings, SettingsWindowPlaces::at(216 + 10, 322 + 8));  // "Remember the program"
  confirm(settings);
  const std::string saved = savedSettings(folder);
  EXPECT_NE(saved.find("program=" + app + "\r\n"), std::string::npos) << saved;

  ASSERT_TRUE(choose(tray, TrayItem::lockCursor));
  EXPECT_TRUE(waitUntil([&] { return clipIs(kFramePlace); }, 3000)) << describe(currentClip());
  exitFromMenu(zentaro, tray);
}

TEST_F(HostedAppEndToEnd, TheAppsRowHoldsWhileItsFrameIsInFrontAndNotForTheFrameHostsOwnWindow) {
  writeFile(folder.file("Zentaro.cfg"),
            "[Config]\r\nstart=1\r\nlockatstart=1\r\n\r\n[Program1]\r\npath=" + app + "\r\nlock=monitor2\r\n\r\n");
  SampleProgram hostsOwn(frameHost, "Frame host's own", kOtherPlace, folder.path());
  ASSERT_NE(hostsOwn.window(), nullptr) << hostsOwn.whyNoWindow();
  ZentaroProcess zentaro(folder.path());
  HWND tray = startTray(zentaro);

  ASSERT_TRUE(bringToFront(frame.window())) << "in front: " << className(GetForegroundWindow());
  EXPECT_TRUE(waitUntil([] { return clipIs(secondMonitor()); }, kStepsMs)) << describe(currentClip());
  ASSERT_TRUE(bringToFront(hostsOwn.window())) << "in front: " << className(GetForegroundWindow());
  EXPECT_TRUE(waitUntil([] { return clipIs(kMonitor1); }, kStepsMs)) << describe(currentClip());
  ASSERT_TRUE(bringToFront(frame.window()));
  EXPECT_TRUE(waitUntil([] { return clipIs(secondMonitor()); }, kStepsMs)) << "back: " << describe(currentClip());
  exitFromMenu(zentaro, tray);
}

}  // namespace
