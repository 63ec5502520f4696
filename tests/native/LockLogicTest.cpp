// Decisions of the lock engine and the settings window that need no window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "app/AutostartCommand.h"
#include "lock/LockLogic.h"
#include "lock/LockModes.h"
#include "settings/SettingsLogic.h"

namespace {

// Checks the small decisions behind the tray tip, the mode boxes, the settings window and the
// autostart entry, with plain values in place of windows, monitors and the registry. Modes appear
// here as the numbers 0 to 3, for area, monitor 1, monitor 2 and window, and a result that may be
// missing is tested for emptiness. The tests share no state, so they can run in any order.
TEST(TrayTip, EveryModeHasALockAndAnUnlockText) {
  struct Case {
    int32_t mode;
    bool locked;
    const char* text;
  };
  for (const Case c : {Case{0, true, "User defined [ Lock ]"}, Case{0, false, "User defined [ Unlock ]"},
                       Case{1, true, "Monitor 1 [ Lock ]"}, Case{1, false, "Monitor 1 [ Unlock ]"},
                       Case{2, true, "Monitor 2 [ Lock ]"}, Case{2, false, "Monitor 2 [ Unlock ]"},
                       Case{3, true, "Windows application [ Lock ]"}, Case{3, false, "Windows application [ Unlock ]"}})
    EXPECT_EQ(lock::tipText(c.mode, c.locked), c.text);
  EXPECT_FALSE(lock::tipText(4, true));
  EXPECT_FALSE(lock::tipText(-1, false));
  // The third argument renames only mode 2; mode 1 stays "Monitor 1" whatever number is passed.
  EXPECT_EQ(lock::tipText(2, true, 3), "Monitor 3 [ Lock ]") << "the second box names its monitor";
  EXPECT_EQ(lock::tipText(1, true, 3), "Monitor 1 [ Lock ]");
  EXPECT_EQ(lock::monitorWaitingTip(3), "Monitor 3 - waiting [ Lock ]");
}

TEST(TrayTip, FieldIsTheTextThenZerosAndHoldsAtMost63Characters) {
  char16_t field[lock::kTipSize];
  // Filled with a visible letter first, so a unit that writeTipField() leaves alone shows up in
  // the zero check below.
  std::fill(std::begin(field), std::end(field), u'x');
  lock::writeTipField(field, "Monitor 1 [ Lock ]");
  EXPECT_EQ(lock::tipFieldText(field), "Monitor 1 [ Lock ]");
  for (std::size_t i = std::char_traits<char16_t>::length(field); i < std::size(field); ++i)
    ASSERT_EQ(field[i], 0) << i;

  struct Case {
    std::string text;
    std::string shown;
  };
  const std::string cyrillic = "\xD0\x96";       // one unit, two bytes
  const std::string emoji = "\xF0\x9F\x94\x92";  // two units
  // The limit counts UTF-16 units, not bytes: 63 Cyrillic letters take 126 bytes of UTF-8 and
  // still fit. After 62 letters an emoji would need units 63 and 64, so it is dropped whole; after
  // 61 it ends exactly at 63.
  const Case cases[] = {
      {std::string(100, 'a'), std::string(63, 'a')},
      [&] {
        std::string all;
        for (int i = 0; i < 70; ++i) all += cyrillic;
        std::string kept;
        for (int i = 0; i < 63; ++i) kept += cyrillic;
        return Case{all, kept};
      }(),
      {std::string(62, 'a') + emoji, std::string(62, 'a')},  // no half of a pair
      {std::string(61, 'a') + emoji, std::string(61, 'a') + emoji},
  };
  for (const Case& c : cases) {
    lock::writeTipField(field, c.text);
    EXPECT_EQ(lock::tipFieldText(field), c.shown);
    EXPECT_EQ(field[lock::kTipSize - 1], 0) << "the last unit stays the terminator";
  }
}

TEST(ModeBoxes, TheLastCheckedBoxWins) {
  // No checked box gives an empty result, which must not be confused with mode 0, the first box.
  EXPECT_FALSE(lock::modeOfBoxes(false, false, false, false));
  EXPECT_EQ(lock::modeOfBoxes(true, false, false, false), 0);
  EXPECT_EQ(lock::modeOfBoxes(false, false, true, false), 2);
  EXPECT_EQ(lock::modeOfBoxes(true, true, false, true), 3);
}

TEST(StoredMode, CoordinatesKeepTheirLowSixteenBits) {
  EXPECT_EQ(settings::toPosition(1920), 1920);
  EXPECT_EQ(settings::toPosition(32767), 32767);
  // From 32768 on the value wraps by 65536: 32768 becomes -32768, and 70000 becomes 4464.
  EXPECT_EQ(settings::toPosition(32768), -32768);
  EXPECT_EQ(settings::toPosition(70000), 4464);
  EXPECT_EQ(settings::toPosition(-1), -1);
}

TEST(MonitorsExtent, SumsWidthsAndTakesTheTallest) {
  // The extent is 1920 + 1280 = 3200 wide and as high as the taller monitor, however the two are
  // really placed. An empty list gives 0.
  EXPECT_EQ(settings::monitorsExtent({{1920, 1080}, {1280, 1024}}).width, 3200);
  EXPECT_EQ(settings::monitorsExtent({{1920, 1080}, {1280, 1200}}).height, 1200);
  EXPECT_EQ(settings::monitorsExtent({}).width, 0);
}

// Monitors 2 to 9 by their numbers; a chosen monitor the system lacks now
// still shows, after them.
TEST(SecondMonitorChoices, ListTheMonitorsAfterTheFirstFromThreeOn) {
  using settings::MonitorChoice;
  const ui::Rect first{0, 0, 1920, 1080};
  const ui::Rect second{1920, 0, 3200, 1024};
  const ui::Rect third{3200, 0, 4224, 768};
  const std::vector<MonitorChoice> threeListed{{2, "Monitor 2 (1280 x 1024)"}, {3, "Monitor 3 (1024 x 768)"}};
  struct Case {
    const char* name;
    std::vector<ui::Rect> monitors;
    std::size_t chosen;
    std::vector<MonitorChoice> items;
  };
  // Negative origins make sure that the size shown is the difference of the edges: 0 - (-800) =
  // 800 by 600.
  std::vector<ui::Rect> ten(10, ui::Rect{-800, -600, 0, 0});
  std::vector<MonitorChoice> upToNine;
  for (std::size_t n = 2; n <= 9; ++n) upToNine.push_back({n, "Monitor " + std::to_string(n) + " (800 x 600)"});
  // Below three monitors the list stays empty, even when monitor 5 is chosen. From three on, a
  // chosen number that is not connected is added at the end, while one already listed is not
  // repeated. The tenth monitor is left out.
  const Case cases[] = {
      {"one monitor", {first}, 2, {}},
      {"two monitors", {first, second}, 2, {}},
      {"two monitors, monitor 5 chosen", {first, second}, 5, {}},
      {"three monitors", {first, second, third}, 2, threeListed},
      {"three monitors, monitor 3 chosen", {first, second, third}, 3, threeListed},
      {"three monitors, monitor 5 chosen",
       {first, second, third},
       5,
       {threeListed[0], threeListed[1], {5, "Monitor 5 (not connected)"}}},
      {"ten monitors", ten, 9, upToNine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(settings::secondMonitorChoices(c.monitors, c.chosen), c.items);
  }
}

TEST(WindowDescription, TitleThenTheProgramsFolder) {
  // Trailing blanks, tabs and line ends are cut from the title. The folder runs up to and
  // including the last backslash, so a bare file name such as tool.exe adds no folder part, and
  // the space after the closing bracket belongs to the text.
  EXPECT_EQ(settings::describeWindow("Untitled - Notepad", "C:\\Windows\\notepad.exe"),
            "Untitled - Notepad - [C:\\Windows\\] ");
  EXPECT_EQ(settings::describeWindow("Game  \t\r\n", "D:\\Games\\My Game\\game.exe"), "Game - [D:\\Games\\My Game\\] ");
  EXPECT_EQ(settings::describeWindow("Bare title ", ""), "Bare title") << "no path, no folder part";
  EXPECT_EQ(settings::describeWindow("Only a name", "tool.exe"), "Only a name");
  EXPECT_EQ(settings::describeWindow("", "C:\\x.exe"), " - [C:\\] ");
}

TEST(AutostartCommand, QuotesThePathAndRecognisesEitherForm) {
  const std::string exe = "C:\\Program Files\\Zentaro\\Zentaro.exe";
  EXPECT_EQ(autostart::commandFor(exe), "\"C:\\Program Files\\Zentaro\\Zentaro.exe\"");
  EXPECT_TRUE(autostart::commandNames(autostart::commandFor(exe), exe));
  EXPECT_TRUE(autostart::commandNames(exe, exe)) << "an unquoted entry of an earlier version still counts";
  // The path is compared without regard to case, but the entry has to be the path and nothing
  // else, bare or inside a pair of quotes. An argument after it, a missing closing quote or an
  // empty entry does not count.
  EXPECT_TRUE(autostart::commandNames("\"c:\\program files\\zentaro\\ZENTARO.EXE\"", exe));
  EXPECT_FALSE(autostart::commandNames("\"C:\\Other\\Zentaro.exe\"", exe));
  EXPECT_FALSE(autostart::commandNames("\"" + exe + "\" /evil", exe));
  EXPECT_FALSE(autostart::commandNames("\"" + exe, exe));
  EXPECT_FALSE(autostart::commandNames("", exe));
}

}  // namespace
