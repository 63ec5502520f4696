// The real Zentaro and a window lock whose target is minimised: a minimised
// window's frame lies far off the screen, so the pointer is free until the
// window is restored, and then held at once where the window came back, for
// the main window lock (the window, inside the window only, its monitor)
// and for a row of the list of programs (the window, its monitor).

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/SampleProgram.h"
#include "tests/e2e/TrayDriver.h"

using namespace e2e;

namespace {

constexpr RECT kOnMonitor1{300, 200, 900, 700};
constexpr RECT kOnMonitor2{2100, 150, 2700, 650};
constexpr RECT kMonitor2{1920, 0, 3200, 1024};
// Two timer steps, with room for a loaded machine.
constexpr int kStepsMs = 1000;

struct Variant {
  const char* name;    // the test's name
  const char* config;  // the settings file, %SAMPLE% standing for the program's path
  RECT place;          // where the program's window shows
  RECT held;           // the clip while it shows
  bool listed;         // a row of the list holds it, only while it is in front
};

void PrintTo(const Variant& variant, std::ostream* out) { *out << variant.name; }

const Variant kVariants[] = {
    {"Window", "[Config]\r\nstart=3\r\nprogram=%SAMPLE%\r\nlockatstart=1\r\n", kOnMonitor1, kOnMonitor1, false},
    {"InsideTheWindowOnly", "[Config]\r\nstart=3\r\nprogram=%SAMPLE%\r\nclientarea=1\r\nlockatstart=1\r\n", kOnMonitor1,
     kOnMonitor1, false},
    {"ItsMonitor", "[Config]\r\nstart=3\r\nprogram=%SAMPLE%\r\ntargetmonitor=1\r\nlockatstart=1\r\n", kOnMonitor2,
     kMonitor2, false},
    {"ListRowWindow",
     "[Config]\r\nstart=1\r\nlockatstart=1\r\nlistonly=1\r\n\r\n[Program1]\r\npath=%SAMPLE%\r\nlock=window\r\n",
     kOnMonitor1, kOnMonitor1, true},
    {"ListRowMonitor",
     "[Config]\r\nstart=1\r\nlockatstart=1\r\nlistonly=1\r\n\r\n[Program1]\r\npath=%SAMPLE%\r\nlock=windowmonitor\r\n",
     kOnMonitor2, kMonitor2, true},
};

std::string configFor(const Variant& variant) {
  std::string text = variant.config;
  const std::string marker = "%SAMPLE%";
  if (const auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), sampleExe());
  return text + "\r\n";
}

class MinimisedTargetEndToEnd : public ::testing::TestWithParam<Variant> {
 protected:
  void TearDown() override { ClipCursor(nullptr); }
};

TEST_P(MinimisedTargetEndToEnd, FreesThePointerAndIsHeldAgainWhereItIsRestored) {
  const Variant& variant = GetParam();
  TempFolder folder;
  skipNotice(folder);
  writeFile(folder.file("Zentaro.cfg"), configFor(variant));
  SampleProgram game(sampleExe(), "Sample game", variant.place, folder.path());
  ASSERT_NE(game.window(), nullptr) << game.whyNoWindow();
  ZentaroProcess zentaro(folder.path());
  ASSERT_NE(startTray(zentaro), nullptr);
  if (variant.listed) {
    ASSERT_TRUE(bringToFront(game.window()));
  }
  ASSERT_TRUE(waitUntil([&] { return clipIs(variant.held); }, 5000)) << describe(currentClip());

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    ShowWindow(game.window(), SW_MINIMIZE);
    ASSERT_TRUE(waitUntil([&] { return IsIconic(game.window()) != FALSE; }, 5000));
    EXPECT_TRUE(waitUntil([] { return clipIs(freeClip()); }, kStepsMs)) << "minimised: " << describe(currentClip());
    Sleep(300);
    EXPECT_TRUE(clipIs(freeClip())) << "stays free: " << describe(currentClip());

    ShowWindow(game.window(), SW_RESTORE);
    ASSERT_TRUE(waitUntil([&] { return IsIconic(game.window()) == FALSE; }, 5000));
    if (variant.listed) {
      ASSERT_TRUE(bringToFront(game.window()));
    }
    EXPECT_TRUE(waitUntil([&] { return clipIs(variant.held); }, kStepsMs)) << "restored: " << describe(currentClip());
  }
  game.close();
}

INSTANTIATE_TEST_SUITE_P(Targets, MinimisedTargetEndToEnd, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
