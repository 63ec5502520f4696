// Taking the window in front as the lock's target: its top-level owner, and
// refusals for the desktop, the taskbar, our own windows and any window the
// picker leaves out; and a chosen monitor found again by its identity after
// the arrangement changed.

#include <gtest/gtest.h>

#include <initializer_list>

#include "lock/FrontWindow.h"
#include "lock/MonitorIdentity.h"

using namespace lock;

namespace {

WindowFacts plain(const char* title, std::optional<std::size_t> owner = std::nullopt) {
  WindowFacts w;
  w.className = "GameWindow";
  w.title = title;
  w.owner = owner;
  return w;
}

TEST(WindowInFront, TheTopLevelOwnerIsTakenUnlessARuleRefusesIt) {
  std::vector<WindowFacts> windows = {
      plain("Game"),                // 0
      plain("Options", 0),          // 1: a dialog of the game
      plain("Colour", 1),           // 2: a dialog of the dialog
      plain(""),                    // 3: untitled
      {"Progman", "Program Manager", true, false, false, {}},
      {"WorkerW", "", true, false, false, {}},
      {"Shell_TrayWnd", "", true, false, false, {}},
      {"Shell_SecondaryTrayWnd", "", true, false, false, {}},
      {"Tfmain", "Settings", true, false, true, {}},  // 8: ours
      {"Palette", "Tools", true, true, false, {}},    // 9: a tool window
      {"Hidden", "Hidden", false, false, false, {}},
      {"TPicker", "Zentaro", true, false, false, {}},  // 11: excluded by title
      plain("Tool tip", 9),                            // 12: owned by a tool window
      plain("Loop A", 14),                             // 13
      plain("Loop B", 13),                             // 14
  };
  struct Case {
    std::optional<std::size_t> front;
    std::optional<std::size_t> target;
    FrontRefusal refusal;
  };
  for (const Case c : std::initializer_list<Case>{
           {0, 0, FrontRefusal::none},
           {1, 0, FrontRefusal::none},
           {2, 0, FrontRefusal::none},
           {3, std::nullopt, FrontRefusal::leftOut},
           {4, std::nullopt, FrontRefusal::desktop},
           {5, std::nullopt, FrontRefusal::desktop},
           {6, std::nullopt, FrontRefusal::taskbar},
           {7, std::nullopt, FrontRefusal::taskbar},
           {8, std::nullopt, FrontRefusal::ownWindow},
           {9, std::nullopt, FrontRefusal::leftOut},
           {10, std::nullopt, FrontRefusal::leftOut},
           {11, std::nullopt, FrontRefusal::leftOut},
           {12, std::nullopt, FrontRefusal::leftOut},
           {std::nullopt, std::nullopt, FrontRefusal::noWindow},
           {99, std::nullopt, FrontRefusal::noWindow},
       }) {
    const FrontChoice choice = chooseWindowInFront(windows, c.front);
    EXPECT_EQ(choice.window, c.target) << "front " << c.front.value_or(-1);
    EXPECT_EQ(choice.refusal, c.refusal) << "front " << c.front.value_or(-1);
    EXPECT_EQ(refusalNotice(choice.refusal).empty(), c.refusal == FrontRefusal::none);
  }
  const FrontChoice looped = chooseWindowInFront(windows, 13);
  EXPECT_TRUE(looped.window == 13u || looped.window == 14u) << "an owner loop ends, on one of its windows";
}

TEST(MonitorIdentity, AChosenScreenIsFoundByItsIdentityWhereverTheListPutsIt) {
  const std::vector<MonitorEntry> before = {{"\\\\?\\DISPLAY#AAA0001#1", {0, 0, 1920, 1080}},
                                            {"\\\\?\\DISPLAY#BBB0002#2", {1920, 0, 3200, 1024}},
                                            {"\\\\?\\DISPLAY#CCC0003#3", {-1280, 0, 0, 1024}}};
  const std::vector<MonitorEntry> reordered = {before[2], before[0], before[1]};
  const std::vector<MonitorEntry> unplugged = {before[0], before[2]};
  struct Case {
    const std::vector<MonitorEntry>* monitors;
    std::size_t number;
    const char* id;
    std::optional<std::size_t> found;
  };
  for (const Case c : std::initializer_list<Case>{
           {&before, 2, "\\\\?\\DISPLAY#BBB0002#2", 1},
           {&reordered, 2, "\\\\?\\DISPLAY#BBB0002#2", 2},
           {&reordered, 3, "\\\\?\\display#ccc0003#3", 0},  // another case, the same screen
           {&unplugged, 2, "\\\\?\\DISPLAY#BBB0002#2", std::nullopt},
           {&unplugged, 2, "", 1},  // a file without the identity reads as before
           {&unplugged, 3, "", std::nullopt},
           {&before, 0, "", std::nullopt},
       })
    EXPECT_EQ(findMonitor(*c.monitors, c.number, c.id), c.found) << c.number << " " << c.id;
}

// "Lock Monitor Under Pointer": the right and bottom edges belong to the
// next monitor, and a point between monitors to none.
TEST(MonitorIdentity, ThePointerIsOnTheMonitorWhoseRectangleHoldsIt) {
  const std::vector<ui::Rect> monitors = {{0, 0, 1920, 1080}, {3200, 0, 4480, 1024}, {1920, 0, 3200, 768}};
  struct Case {
    ui::Point point;
    std::optional<std::size_t> monitor;
  };
  for (const Case c : {Case{{0, 0}, 0}, Case{{1919, 1079}, 0}, Case{{1920, 0}, 2}, Case{{3199, 767}, 2},
                       Case{{3200, 500}, 1}, Case{{2500, 900}, std::nullopt}, Case{{-1, 0}, std::nullopt}})
    EXPECT_EQ(lock::monitorHolding(monitors, c.point), c.monitor) << c.point.x << "," << c.point.y;
}

}  // namespace
