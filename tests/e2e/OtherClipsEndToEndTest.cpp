// The real Zentaro beside a game's own clip: the sample program stands in
// for the game and this test sets its clips, as the game would. A clip
// inside the lock's area is left alone while the game's window stays in
// front; one reaching outside, a cleared one, and one whose window left the
// front or ended give way to the lock's area; switching the lock off and
// ending Zentaro leave the game's clip as it was. The same for a lock on a
// monitor and on the game's window.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "tests/e2e/SampleProgram.h"
#include "tests/e2e/TrayDriver.h"
#include "ui/WideText.h"

using namespace e2e;

namespace {

constexpr RECT kMonitor1{0, 0, 1920, 1080};
constexpr RECT kGameWindow{300, 200, 900, 700};
constexpr RECT kGameClip{400, 300, 700, 600};  // inside both the monitor and the window
constexpr RECT kOtherWindow{1000, 200, 1500, 600};
// Longer than the lock's timer step of 125 ms, several times over.
constexpr DWORD kSeveralStepsMs = 600;
// Two timer steps, with room for a loaded machine.
constexpr int kStepsMs = 1000;

struct Variant {
  const char* name;         // the test's name
  bool waitsForTheProgram;  // after the game ends
  const char* settings;     // the [Config] lines besides the lock at start-up
  RECT area;
};

const Variant kVariants[] = {
    {"Monitor", false, "start=1\r\n", kMonitor1},
    {"Window", true, "start=3\r\nprogram=%SAMPLE%\r\n", kGameWindow},
};

void PrintTo(const Variant& variant, std::ostream* out) { *out << variant.name; }

std::string configFor(const Variant& variant) {
  std::string lines = variant.settings;
  const std::string marker = "%SAMPLE%";
  if (const auto at = lines.find(marker); at != std::string::npos) lines.replace(at, marker.size(), sampleExe());
  return "[Config]\r\nlockatstart=1\r\n" + lines + "\r\n";
}

// A command handed to the running copy from a console, which takes no
// window to the front.
void command(const TempFolder& folder, const std::string& arguments) {
  ZentaroProcess start(folder.path(), ZentaroProcess::Launch::existingExe, arguments);
  ASSERT_TRUE(start.waitForExit(10000)) << arguments;
}

// Moves the pointer about inside `r` for a while, as a player does.
void moveAbout(const RECT& r, DWORD forMs) {
  const DWORD until = GetTickCount() + forMs;
  for (int i = 0; GetTickCount() < until; ++i) {
    mouseAt(MOUSEEVENTF_MOVE,
            {r.left + 10 + (i * 37) % (r.right - r.left - 20), r.top + 10 + (i * 23) % (r.bottom - r.top - 20)});
    Sleep(20);
  }
}

class OtherClipsEndToEnd : public ::testing::TestWithParam<Variant> {
 protected:
  void TearDown() override { ClipCursor(nullptr); }

  // The game in front sets its clip; the lock leaves it through many steps.
  static void gameClips(HWND game) {
    ASSERT_TRUE(bringToFront(game));
    ClipCursor(&kGameClip);
    moveAbout(kGameClip, kSeveralStepsMs);
    ASSERT_TRUE(clipIs(kGameClip)) << "the lock took over: " << describe(currentClip());
  }
};

TEST_P(OtherClipsEndToEnd, AStricterClipHoldsWhileItsWindowIsInFrontAndGivesWayOtherwise) {
  const Variant& variant = GetParam();
  TempFolder folder;
  skipNotice(folder);
  writeFile(folder.file("Zentaro.cfg"), configFor(variant));
  auto game = std::make_unique<SampleProgram>(sampleExe(), "Sample game", kGameWindow, folder.path());
  ASSERT_NE(game->window(), nullptr);
  ZentaroProcess zentaro(folder.path());
  ASSERT_NE(startTray(zentaro), nullptr);
  ASSERT_TRUE(waitUntil([&] { return clipIs(variant.area); }, 5000)) << describe(currentClip());

  gameClips(game->window());
  moveAbout(kGameClip, 1000);
  EXPECT_TRUE(clipIs(kGameClip)) << "after a second: " << describe(currentClip());

  const RECT reachingOut{variant.area.right - 100, 300, variant.area.right + 200, 600};
  ClipCursor(&reachingOut);
  mouseAt(MOUSEEVENTF_MOVE, {variant.area.right + 100, 400});
  EXPECT_TRUE(waitUntil([&] { return clipIs(variant.area); }, kStepsMs)) << "reaching out: " << describe(currentClip());

  gameClips(game->window());
  ClipCursor(nullptr);
  mouseAt(MOUSEEVENTF_MOVE, {1700, 900});
  EXPECT_TRUE(waitUntil([&] { return clipIs(variant.area); }, kStepsMs)) << "cleared: " << describe(currentClip());

  // Another program: the sample under a name of its own.
  const std::string otherExe = folder.file("OtherProgram.exe");
  ASSERT_TRUE(CopyFileW(ui::wide(sampleExe()).c_str(), ui::wide(otherExe).c_str(), FALSE));
  SampleProgram other(otherExe, "Other program", kOtherWindow, folder.path());
  gameClips(game->window());
  ASSERT_TRUE(bringToFront(other.window()));
  EXPECT_TRUE(waitUntil([&] { return clipIs(variant.area); }, kStepsMs)) << "front lost: " << describe(currentClip());

  gameClips(game->window());
  command(folder, "/unlock");
  moveAbout(kGameClip, kSeveralStepsMs);
  EXPECT_TRUE(clipIs(kGameClip)) << "the unlock lifted the game's clip: " << describe(currentClip());
  command(folder, "/lock");
  moveAbout(kGameClip, kSeveralStepsMs);
  EXPECT_TRUE(clipIs(kGameClip)) << "locked again beside it: " << describe(currentClip());

  // A game that ends leaves no clip of its own behind: the monitor is held
  // again, and the window lock waits for the program with the pointer free.
  game->close();
  const RECT afterEnd = variant.waitsForTheProgram ? freeClip() : variant.area;
  EXPECT_TRUE(waitUntil([&] { return clipIs(afterEnd); }, kStepsMs)) << "game ended: " << describe(currentClip());
  gameClips(other.window());
  command(folder, "/exit");
  ASSERT_TRUE(zentaro.waitForExit(10000));
  EXPECT_TRUE(clipIs(kGameClip)) << "the exit lifted the game's clip: " << describe(currentClip());
}

INSTANTIATE_TEST_SUITE_P(Locks, OtherClipsEndToEnd, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
