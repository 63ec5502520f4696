// The list of programs end to end: the real Zentaro, two copies of the
// sample program under names of their own (one in a folder named in three
// scripts) and Wine's Notepad. Each listed program brings its row's lock as
// it comes to the front, any other program the main choice or, with "Only
// listed programs", a free pointer; a listed program started again is held
// again, and a restart with "Lock at start-up" holds the program in front
// from the start.

#include <gtest/gtest.h>

#include <string>

#include "tests/OtherProgram.h"
#include "tests/e2e/SampleProgram.h"
#include "tests/e2e/TrayDriver.h"
#include "ui/SettingsEncoding.h"
#include "ui/WideText.h"

using namespace e2e;
using testsupport::OtherProgram;

namespace {

constexpr RECT kMonitor1{0, 0, 1920, 1080};
constexpr RECT kPlaceA{100, 120, 700, 520};
constexpr RECT kPlaceB{300, 200, 900, 640};
// Cyrillic, Greek and Chinese in one folder name.
constexpr char kThreeScripts[] = "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xCE\xA0\xCE\xB1\xCE\xB9\xCF\x87\xCE\xBD\xCE\xAF\xCE\xB4\xCE\xB9\xCE\xB1 \xE6\xB8\xB8\xE6\x88\xB2";
// A step of the timer, twice, with room for a loaded machine.
constexpr int kStepsMs = 2000;

class ProgramListEndToEnd : public ::testing::Test {
 protected:
  void TearDown() override { ClipCursor(nullptr); }

  // The sample program copied to `name` inside `subfolder` of the test's
  // folder (made when missing).
  static std::string copySample(const TempFolder& folder, const std::string& subfolder, const std::string& name) {
    std::string target = folder.path();
    if (!subfolder.empty()) {
      target += subfolder + "\\";
      CreateDirectoryW(ui::wide(target).c_str(), nullptr);
    }
    target += name;
    EXPECT_TRUE(CopyFileW(ui::wide(sampleExe()).c_str(), ui::wide(target).c_str(), FALSE)) << target;
    return target;
  }

  // A listed with its window, B with monitor 2, the main choice monitor 1,
  // the lock on from start-up.
  void writeList(const TempFolder& folder, const std::string& a, const std::string& b) {
    skipNotice(folder);
    // UTF-8 behind its mark, as an editor saves a file with any script in it.
    writeFile(folder.file("Zentaro.cfg"),
              "\xEF\xBB\xBF[Config]\r\nstart=1\r\nlockatstart=1\r\n\r\n"
              "[Program1]\r\npath=" + a + "\r\nlock=window\r\n\r\n"
              "[Program2]\r\npath=" + b + "\r\nlock=monitor2\r\n\r\n");
  }

  static void expectClipAfterFront(HWND window, const RECT& clip, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(bringToFront(window)) << "in front: " << className(GetForegroundWindow());
    EXPECT_TRUE(waitUntil([&] { return clipIs(clip); }, kStepsMs))
        << "clip " << describe(currentClip()) << ", wanted " << describe(clip);
  }
};

TEST_F(ProgramListEndToEnd, EachListedProgramInFrontBringsItsRowsLockAndAnyOtherTheMainChoice) {
  TempFolder folder;
  const std::string a = copySample(folder, kThreeScripts, "GameA.exe");
  const std::string b = copySample(folder, "", "GameB.exe");
  writeList(folder, a, b);
  SampleProgram gameA(a, "Game A", kPlaceA, folder.path());
  SampleProgram gameB(b, "Game B", kPlaceB, folder.path());
  ASSERT_NE(gameA.window(), nullptr) << gameA.whyNoWindow();
  ASSERT_NE(gameB.window(), nullptr) << gameB.whyNoWindow();
  const OtherProgram notepad;
  ASSERT_NE(notepad.window(), nullptr) << notepad.whyNoWindow();
  ZentaroProcess zentaro(folder.path());
  HWND tray = startTray(zentaro);
  ASSERT_TRUE(waitUntil([] { return !clipIs(freeClip()); }, 5000)) << "locked at start-up";

  expectClipAfterFront(gameA.window(), kPlaceA, "A: its window");
  expectClipAfterFront(gameB.window(), secondMonitor(), "B: monitor 2");
  expectClipAfterFront(notepad.window(), kMonitor1, "Notepad: the main choice");
  expectClipAfterFront(gameA.window(), kPlaceA, "A again");

  ASSERT_TRUE(choose(tray, TrayItem::listOnly));
  expectClipAfterFront(notepad.window(), freeClip(), "Notepad with only listed programs: free");
  expectClipAfterFront(gameB.window(), secondMonitor(), "B with only listed programs");

  gameA.close();
  constexpr RECT kPlaceAgain{200, 150, 800, 600};
  SampleProgram startedAgain(a, "Game A again", kPlaceAgain, folder.path());
  ASSERT_NE(startedAgain.window(), nullptr) << startedAgain.whyNoWindow();
  expectClipAfterFront(startedAgain.window(), kPlaceAgain, "A started again");

  exitFromMenu(zentaro, tray);
  const std::string saved =
      ui::decodeSettingsBytes(readFile(folder.file("Zentaro.cfg")), [](std::string_view) { return std::string(); });
  EXPECT_NE(saved.find("listonly=1"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[Program2]\r\npath=" + b + "\r\nlock=monitor2\r\n"), std::string::npos) << saved;
}

TEST_F(ProgramListEndToEnd, ARestartWithLockAtStartUpHoldsTheListedProgramInFrontFromTheStart) {
  TempFolder folder;
  const std::string a = copySample(folder, "", "GameA.exe");
  const std::string b = copySample(folder, kThreeScripts, "GameB.exe");
  writeList(folder, a, b);
  SampleProgram gameB(b, "Game B", kPlaceB, folder.path());
  ASSERT_TRUE(bringToFront(gameB.window()));
  {
    ZentaroProcess zentaro(folder.path());
    HWND tray = startTray(zentaro);
    EXPECT_TRUE(waitUntil([] { return clipIs(secondMonitor()); }, 5000)) << describe(currentClip());
    exitFromMenu(zentaro, tray);
  }
  ClipCursor(nullptr);
  ASSERT_TRUE(bringToFront(gameB.window()));
  ZentaroProcess again(folder.path(), ZentaroProcess::Launch::existingExe);
  HWND tray = startTray(again);
  EXPECT_TRUE(waitUntil([] { return clipIs(secondMonitor()); }, 5000)) << "after the restart " << describe(currentClip());
  exitFromMenu(again, tray);
}

}  // namespace
