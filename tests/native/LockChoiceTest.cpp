// The lock's choice without a window, and the main settings file's keys for
// it: which modes are offered, what a command's choice changes, the stored
// `start`, and a file read and written back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lock/LockChoice.h"
#include "settings/StoredChoice.h"
#include "ui/IniText.h"

namespace {

using lock::Mode;
using lock::Refusal;

// Drives a LockChoice with made-up monitors and window handles, then passes it through the
// settings functions and in-memory INI documents, so neither a real screen nor a file on disk is
// touched. The first tests cover choosing and refusing a mode, the later ones what is stored and
// how it is read back. A choice needs its monitor list before a stored mode is read into it,
// because the reader resolves monitor numbers and screen identifiers against that list. A ui::Rect
// lists left, top, right, bottom, but a UserRect lists both x values before both y values.
const ui::Rect kMonitor1{0, 0, 1920, 1080};
const ui::Rect kMonitor2{1920, 0, 3200, 1024};
constexpr settings::ScreenSize kPrimary{1920, 1080};

// A fake system: the window 0x10 lives, every other handle is gone.
lock::WindowId liveWindow() { return reinterpret_cast<lock::WindowId>(0x10); }
// Not null, so a refusal for this handle comes from asking whether the window still exists and not
// from a missing target.
lock::WindowId goneWindow() { return reinterpret_cast<lock::WindowId>(0x20); }
// The predicate replaces the system's test for a living window; the handles are compared and never
// dereferenced. The monitors get no screen identifiers here and no mode is chosen, so a test that
// needs either sets it itself.
lock::LockChoice makeChoice(std::vector<ui::Rect> monitors) {
  lock::LockChoice choice([](lock::WindowId window) { return window == liveWindow(); });
  choice.setMonitors(std::move(monitors));
  return choice;
}

TEST(LockChoice, EachModeIsOfferedOrRefusedWithItsReasonAndARefusalChangesNothing) {
  struct Case {
    const char* name;
    std::vector<ui::Rect> monitors;
    lock::WindowId target;
    const char* program;
    Mode mode;
    Refusal expected;
  };
  const Case cases[] = {
      {"area, always", {kMonitor1}, nullptr, "", Mode::area, Refusal::none},
      {"monitor 1", {kMonitor1}, nullptr, "", Mode::monitor1, Refusal::none},
      {"monitor 2 with one monitor", {kMonitor1}, nullptr, "", Mode::monitor2, Refusal::noSuchMonitor},
      {"monitor 2 with two", {kMonitor1, kMonitor2}, nullptr, "", Mode::monitor2, Refusal::none},
      {"window, none chosen", {kMonitor1}, nullptr, "", Mode::window, Refusal::noWindow},
      {"window, closed since", {kMonitor1}, goneWindow(), "", Mode::window, Refusal::noWindow},
      {"window, alive", {kMonitor1}, liveWindow(), "", Mode::window, Refusal::none},
      {"window, program remembered", {kMonitor1}, goneWindow(), "C:\\G\\g.exe", Mode::window, Refusal::none},
  };
  // refusalOf() is asked first and choose() must then give the same answer, so a menu built from
  // the one agrees with what the other does.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lock::LockChoice choice = makeChoice(c.monitors);
    choice.setTarget(c.target);
    choice.setRememberedProgram(c.program);
    choice.setUserRect({1, 2, 3, 4});
    // setMode() changes mode() but leaves tipMode() at monitor 1. That is why a refused choice is
    // expected to show area as the mode and monitor 1 as the tip.
    choice.setMode(Mode::area);
    EXPECT_EQ(choice.refusalOf(c.mode), c.expected);
    for (const bool confirm : {false, true}) {
      // Each attempt works on a copy, so a choice taken without confirming cannot colour the
      // confirming one after it.
      lock::LockChoice tried = choice;
      EXPECT_EQ(tried.choose(c.mode, confirm), c.expected);
      const bool taken = c.expected == Refusal::none;
      EXPECT_EQ(tried.mode(), taken ? c.mode : Mode::area);
      EXPECT_EQ(tried.tipMode(), taken ? lock::valueOf(c.mode) : lock::kModeMonitor1);
      EXPECT_EQ(tried.confirmed(), taken && confirm) << "only a confirming choice confirms";
    }
  }
}

TEST(LockChoice, EachModeTakesTheRectangleItNamesAndTheWindowModeKeepsTheUserRectangle) {
  // The second monitor lies left of the first, so its x values run from -1280 to 0 and must stay
  // signed on the way into the user rectangle.
  lock::LockChoice choice = makeChoice({kMonitor1, {-1280, 0, 0, 1024}});
  choice.setFieldArea({5, 6, 7, 8});
  choice.choose(Mode::area, true);
  EXPECT_EQ(choice.userRect(), (UserRect{5, 6, 7, 8})) << "the area the fields hold";
  choice.setTarget(liveWindow());
  choice.choose(Mode::window, true);
  EXPECT_EQ(choice.userRect(), (UserRect{5, 6, 7, 8}));
  choice.choose(Mode::monitor2, true);
  EXPECT_EQ(choice.userRect(), (UserRect{-1280, 0, 0, 1024})) << "left of the origin, as the system places it";
  choice.choose(Mode::monitor1, true);
  // The monitor's left, top, right, bottom of 0, 0, 1920, 1080 turn into x1, x2, y1, y2 of 0,
  // 1920, 0, 1080. Copying the four numbers in order would swap the right edge with the top.
  EXPECT_EQ(choice.userRect(), (UserRect{0, 1920, 0, 1080}));
}

TEST(LockChoice, AMonitorPluggedInIsOfferedAtOnceAndAForgottenTargetLeavesNoMode) {
  lock::LockChoice choice = makeChoice({kMonitor1});
  EXPECT_FALSE(choice.offered(Mode::monitor2));
  choice.setMonitors({kMonitor1, kMonitor2});
  EXPECT_EQ(choice.choose(Mode::monitor2, true), Refusal::none);

  std::vector<lock::ChoiceChange> seen;
  // Set only after the monitor steps above, so the recorded list starts with the target change
  // below.
  choice.setListener([&](lock::ChoiceChange change) { seen.push_back(change); });
  choice.setTarget(liveWindow());
  choice.setMode(Mode::window);
  // Forgetting the target while the window mode is chosen clears the mode too, yet it reports a
  // single target change. A listener that shows the mode therefore has to read it again on a
  // target change as well.
  choice.forgetTarget();
  EXPECT_EQ(choice.mode(), std::nullopt);
  EXPECT_EQ(choice.target(), nullptr);
  EXPECT_EQ(seen, (std::vector<lock::ChoiceChange>{lock::ChoiceChange::target, lock::ChoiceChange::mode,
                                                    lock::ChoiceChange::target}));
}

// Area, monitor 1 and monitor 2 store 0, 1 and 2 whether or not a program is remembered. The
// window mode stores 3 only with a program; without one it stores 0, the same value as area and as
// no mode at all, so reading it back gives area.
TEST(StoredChoice, StartIsComputedFromTheModeAndTheRememberedProgramAlone) {
  struct Case {
    std::optional<Mode> mode;
    bool program;
    int32_t start;
  };
  const Case cases[] = {
      {Mode::area, false, 0},     {Mode::area, true, 0},     {Mode::monitor1, false, 1}, {Mode::monitor1, true, 1},
      {Mode::monitor2, false, 2}, {Mode::monitor2, true, 2}, {Mode::window, false, 0},   {Mode::window, true, 3},
      {std::nullopt, false, 0},   {std::nullopt, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.mode ? lock::valueOf(*c.mode) : -1) << (c.program ? " with program" : ""));
    EXPECT_EQ(settings::startValueFor(c.mode, c.program), c.start);
    // The options do not count: every combination stores the same start.
    for (const bool front : {false, true}) {
      for (const bool monitor : {false, true}) {
        lock::LockChoice choice = makeChoice({kMonitor1, kMonitor2});
        choice.setRememberedProgram(c.program ? "C:\\G\\g.exe" : "");
        choice.setOnlyInFront(front);
        choice.setLockToMonitor(monitor);
        choice.setMode(c.mode);
        ui::IniDocument file;
        settings::writeModeAndArea(file, choice);
        // The default of -1 is no expected start value, so a key that was not written fails the
        // comparison instead of passing as 0.
        EXPECT_EQ(file.readInteger("Config", "start", -1), c.start);
      }
    }
  }
}

// Start 2 with a single monitor falls back to monitor 1. Start 3 without a program, and values
// outside 0 to 3 such as 7 and -1, give no mode rather than a default one.
TEST(StoredChoice, AStoredStartChoosesItsModeAndFallsBackWithOneMonitor) {
  struct Case {
    int32_t start;
    std::size_t monitors;
    bool program;
    std::optional<Mode> mode;
  };
  const Case cases[] = {
      {0, 2, false, Mode::area},        {1, 2, false, Mode::monitor1},  {2, 2, false, Mode::monitor2},
      {2, 1, false, Mode::monitor1},    {3, 2, false, std::nullopt},    {3, 2, true, Mode::window},
      {1, 2, true, Mode::monitor1},     {7, 2, false, std::nullopt},    {-1, 2, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start=" << c.start << ", " << c.monitors << " monitors");
    EXPECT_EQ(settings::modeForStart(c.start, c.monitors, c.program), c.mode);
  }
}

// An earlier copy's file: read into the choice and written back unchanged,
// byte for byte, comments and unknown keys aside.
TEST(StoredChoice, AFileReadAndWrittenBackWithNothingChangedIsTheSameFile) {
  // The first file stores start=2 with an area that is not monitor 2's rectangle, so reading must
  // keep the stored area and not replace it with the monitor's. It also has no monitor key, and
  // writing must not add one for number 2. The second holds options stored as 0 and a key the
  // program does not know, and the third has its keys in another order.
  const std::string files[] = {
      "[Xy]\r\nx1=10\r\nx2=900\r\ny1=20\r\ny2=700\r\n\r\n[Config]\r\nstart=2\r\nload=1\r\n\r\n"
      "[Options]\r\nHotKey1=Ctrl+Alt+F12\r\nHotKey2=\r\n\r\n",
      "[Config]\r\nstart=3\r\nfront=1\r\nprogram=C:\\Games\\G.exe\r\ntargetmonitor=0\r\nmine=yes\r\n\r\n"
      "[Xy]\r\nx1=0\r\nx2=1920\r\ny1=0\r\ny2=1080\r\n\r\n",
      "[Config]\r\nclientarea=1\r\nstart=3\r\nprogram=C:\\Games\\G.exe\r\n\r\n"
      "[Xy]\r\nx1=0\r\nx2=1920\r\ny1=0\r\ny2=1080\r\n\r\n",
  };
  for (const std::string& text : files) {
    SCOPED_TRACE(text);
    const ui::IniDocument before = ui::IniDocument::parse(text);
    lock::LockChoice choice = makeChoice({kMonitor1, kMonitor2});
    settings::readChoice(before, kPrimary, choice);
    // The writers change keys inside an existing document. Starting from a copy of the parsed one
    // is what keeps mine=yes, the hot keys and the order of sections and lines.
    ui::IniDocument after = before;
    settings::writeModeAndArea(after, choice);
    settings::writeOptions(after, choice);
    EXPECT_EQ(after.serialize(), text);
  }
}

// "Inside the window only" is read as on only from 1, written when on, and
// written as 0 only where the file had the key; with "Lock to its monitor"
// the whole monitor holds, so the window's frame still finds it.
TEST(StoredChoice, InsideTheWindowOnlyIsStoredAsClientAreaAndGivesWayToTheMonitor) {
  // The option and its effect are checked apart: with targetmonitor=1 the option still reads as
  // on, while the part used is the frame. Turning the monitor option off later can then bring the
  // client area back.
  struct Case {
    const char* stored;  // the [Config] line, if any
    bool lockToMonitor;
    bool on;
    lock::WindowPart part;
  };
  const Case cases[] = {
      {"", false, false, lock::WindowPart::frame},
      {"clientarea=0\r\n", false, false, lock::WindowPart::frame},
      {"clientarea=2\r\n", false, false, lock::WindowPart::frame},
      {"clientarea=1\r\n", false, true, lock::WindowPart::client},
      {"clientarea=1\r\n", true, true, lock::WindowPart::frame},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("[Config]\r\nstart=3\r\nprogram=C:\\G\\g.exe\r\n") + c.stored +
                             (c.lockToMonitor ? "targetmonitor=1\r\n" : "") + "\r\n";
    SCOPED_TRACE(text);
    const ui::IniDocument file = ui::IniDocument::parse(text);
    lock::LockChoice choice = makeChoice({kMonitor1, kMonitor2});
    settings::readChoice(file, kPrimary, choice);
    EXPECT_EQ(choice.clientAreaOnly(), c.on);
    EXPECT_EQ(choice.targetPart(), c.part);

    for (const bool on : {false, true}) {
      choice.setClientAreaOnly(on);
      // Each pass starts again from the parsed file, so whether the key was already there depends
      // on the case alone and not on the pass before.
      ui::IniDocument written = file;
      settings::writeOptions(written, choice);
      // The first character of an empty literal is the terminating zero, so *c.stored asks whether
      // the case had the line at all. With clientarea=2 and the option off the result is "0"; with
      // no line and the option off the key stays absent.
      const std::string expected = on ? "1" : *c.stored ? "0" : "absent";
      EXPECT_EQ(written.readString("Config", "clientarea", "absent"), expected);
      // A fresh choice proves that the value came from the written document. Off must read back as
      // off both from a stored 0 and from an absent key.
      lock::LockChoice again = makeChoice({kMonitor1, kMonitor2});
      settings::readChoice(written, kPrimary, again);
      EXPECT_EQ(again.clientAreaOnly(), on);
    }
  }
}

// An empty document reads as monitor 1 with the primary screen's full area. This differs from a
// start value that is present but unknown, for which modeForStart gives no mode.
TEST(StoredChoice, AMissingFileGivesTheDefaultsAndANewFileKeepsItsOptionsOutWhileTheyAreOff) {
  lock::LockChoice choice = makeChoice({kMonitor1, kMonitor2});
  settings::readChoice(ui::IniDocument{}, kPrimary, choice);
  EXPECT_EQ(choice.mode(), Mode::monitor1);
  EXPECT_EQ(choice.userRect(), (UserRect{0, 1920, 0, 1080}));
  EXPECT_FALSE(choice.onlyInFront());
  EXPECT_FALSE(choice.clientAreaOnly());
  EXPECT_TRUE(choice.rememberedProgram().empty());
  ui::IniDocument file;
  settings::writeModeAndArea(file, choice);
  settings::writeOptions(file, choice);
  // Starting from nothing, [Xy] comes out ahead of [Config]. Where the document already has
  // [Config], as in the next test, that section keeps its place and [Xy] follows it.
  EXPECT_EQ(file.serialize(), "[Xy]\r\nx1=0\r\nx2=1920\r\ny1=0\r\ny2=1080\r\n\r\n[Config]\r\nstart=1\r\n\r\n");
}

// A command's choice names the mode and the rectangle: written into the
// file as it is, it leaves every option the user stored as it was.
TEST(StoredChoice, AModeAndAreaWriteLeavesTheOptionsAsStored) {
  const std::string text = "[Config]\r\nstart=0\r\nfront=1\r\nprogram=C:\\G\\g.exe\r\n\r\n";
  ui::IniDocument file = ui::IniDocument::parse(text);
  // This choice has no program and its front option is off, which disagrees with the file on both.
  // Only writeModeAndArea is called, so start goes from 0 to 1 and front=1 and the program
  // survive; a call to writeOptions here would bring in the defaults.
  lock::LockChoice defaults = makeChoice({kMonitor1, kMonitor2});
  defaults.choose(Mode::monitor1, true);
  settings::writeModeAndArea(file, defaults);
  EXPECT_EQ(file.serialize(),
            "[Config]\r\nstart=1\r\nfront=1\r\nprogram=C:\\G\\g.exe\r\n\r\n[Xy]\r\nx1=0\r\nx2=1920\r\ny1=0\r\ny2=1080\r\n\r\n");
}

}  // namespace

namespace {

const ui::Rect kMonitor3{3200, 0, 4224, 768};
// An identifier belongs to a screen, not to a place in the list, so it can find the screen again
// after the system has numbered the monitors anew.
const std::string kScreenA = "\\\\?\\DISPLAY#AAA0001#1";
const std::string kScreenB = "\\\\?\\DISPLAY#BBB0002#2";
const std::string kScreenC = "\\\\?\\DISPLAY#CCC0003#3";

lock::LockChoice threeScreens() {
  lock::LockChoice choice = makeChoice({});
  // The two lists run in parallel: the identifier at an index names the screen whose rectangle has
  // the same index. A test that reorders one has to reorder the other.
  choice.setMonitors({kMonitor1, kMonitor2, kMonitor3}, {kScreenA, kScreenB, kScreenC});
  return choice;
}

TEST(LockChoice, AMonitorByNumberIsRefusedPastTheListAndTakesItsScreenAndRectangle) {
  lock::LockChoice choice = threeScreens();
  // Numbers count from 1, so 0 is refused just like 4, the first number past the three screens.
  for (const std::size_t number : {std::size_t{0}, std::size_t{4}, std::size_t{10}})
    EXPECT_EQ(choice.chooseMonitor(number, true), Refusal::noSuchMonitor) << number;
  EXPECT_FALSE(choice.mode()) << "a refusal changes nothing";
  ASSERT_EQ(choice.chooseMonitor(3, true), Refusal::none);
  // Mode::monitor2 covers the monitors after the first, and monitorNumber() tells which one is
  // meant. Code that looks at the mode alone would take monitor 3 for monitor 2.
  EXPECT_EQ(choice.mode(), Mode::monitor2);
  EXPECT_EQ(choice.monitorNumber(), 3u);
  EXPECT_EQ(choice.monitorId(), kScreenC);
  EXPECT_EQ(choice.userRect(), UserRect::of(kMonitor3));
  EXPECT_EQ(choice.tipMode(), lock::kModeMonitor2);
  EXPECT_TRUE(choice.confirmed());
  ASSERT_EQ(choice.choose(Mode::monitor2, false), Refusal::none);
  EXPECT_EQ(choice.monitorNumber(), 2u) << "monitor 2 by name is monitor 2 itself";
  EXPECT_EQ(choice.monitorId(), kScreenB);
}

// Sleep, a plug or a reorder numbers the screens anew: the choice keeps its
// screen under its new number, waits while it is gone, and takes it again
// when it is back.
TEST(LockChoice, AChosenMonitorFollowsItsScreenThroughAReorderAndWaitsWhileItIsGone) {
  lock::LockChoice choice = threeScreens();
  ASSERT_EQ(choice.chooseMonitor(3, true), Refusal::none);
  const ui::Rect moved{-1024, 0, 0, 768};
  // Screen C moves from third to second place and to new coordinates. Number, index and user
  // rectangle all follow from setMonitors() alone, without another choice.
  choice.setMonitors({kMonitor1, moved, kMonitor2}, {kScreenA, kScreenC, kScreenB});
  EXPECT_EQ(choice.monitorNumber(), 2u);
  EXPECT_EQ(choice.chosenMonitorIndex(), 1u);
  EXPECT_EQ(choice.userRect(), UserRect::of(moved));

  // Number 2 in this list is screen B, but the choice belongs to screen C. The missing index is
  // what keeps the lock off B while the number stays at 2, so users must check the index before
  // they take a rectangle.
  choice.setMonitors({kMonitor1, kMonitor2}, {kScreenA, kScreenB});
  EXPECT_FALSE(choice.chosenMonitorIndex()) << "its screen is gone";
  EXPECT_EQ(choice.monitorNumber(), 2u) << "the number it had stays for the tip";
  EXPECT_EQ(choice.mode(), Mode::monitor2);

  // Back in first place, screen C turns the mode from monitor 2 into monitor 1, so a new monitor
  // list can change the mode and the tip with no command given.
  choice.setMonitors({kMonitor3, kMonitor1, kMonitor2}, {kScreenC, kScreenA, kScreenB});
  EXPECT_EQ(choice.mode(), Mode::monitor1) << "now the system's first monitor";
  EXPECT_EQ(choice.chosenMonitorIndex(), 0u);
  EXPECT_EQ(choice.tipMode(), lock::kModeMonitor1);
}

// Any monitor after the first is stored with start=2, and the added monitor and monitorid keys say
// which one it is.
TEST(StoredChoice, AThirdMonitorIsStoredAsMonitorTwoWithItsNumberAndScreenAndReadBackAfterAReorder) {
  lock::LockChoice choice = threeScreens();
  ASSERT_EQ(choice.chooseMonitor(3, true), Refusal::none);
  ui::IniDocument file;
  settings::writeModeAndArea(file, choice);
  EXPECT_EQ(file.readInteger("Config", "start", -1), lock::kModeMonitor2);
  EXPECT_EQ(file.readInteger("Config", "monitor", -1), 3);
  EXPECT_EQ(file.readString("Config", "monitorid", ""), kScreenC);

  lock::LockChoice reordered = makeChoice({});
  // The stored number 3 would now point at screen B. The identifier finds screen C at index 1 and
  // wins, which gives number 2.
  reordered.setMonitors({kMonitor1, kMonitor3, kMonitor2}, {kScreenA, kScreenC, kScreenB});
  settings::readChoice(file, kPrimary, reordered);
  EXPECT_EQ(reordered.mode(), Mode::monitor2);
  EXPECT_EQ(reordered.monitorNumber(), 2u);
  EXPECT_EQ(reordered.chosenMonitorIndex(), 1u);

  ASSERT_EQ(choice.chooseMonitor(1, true), Refusal::none);
  // The same document is written again on purpose: the keys left from monitor 3 have to be
  // removed, not merely left unwritten. A stale monitor=3 beside start=1 would contradict the new
  // choice.
  settings::writeModeAndArea(file, choice);
  EXPECT_FALSE(file.valueExists("Config", "monitor")) << "monitor 1 needs no number";
  EXPECT_EQ(file.readString("Config", "monitorid", ""), kScreenA);
  choice.choose(Mode::area, true);
  settings::writeModeAndArea(file, choice);
  EXPECT_FALSE(file.valueExists("Config", "monitorid"));
}

TEST(StoredChoice, AStoredMonitorIsReadByItsScreenOrByItsNumberWhenTheFileNamesNoScreen) {
  struct Case {
    const char* name;
    const char* config;
    std::vector<ui::Rect> monitors;
    std::vector<std::string> ids;
    std::optional<Mode> mode;
    std::size_t number;
    // The number counts from 1 and is kept for a monitor that is away; the index counts from 0 and
    // is empty as long as that monitor is not in the list.
    std::optional<std::size_t> index;
  };
  // The cases separate a number that is merely absent from one that is out of range: monitor=3
  // with two screens stays 3 and waits, while monitor=12 becomes 2. With a single screen, start=2
  // falls back to monitor 1 unless the file names a screen, in which case the choice waits for it.
  // A named screen also overrides start, so start=1 reads as monitor 2 once that screen is second.
  const Case cases[] = {
      {"an earlier copy's monitor 2", "start=2", {kMonitor1, kMonitor2}, {kScreenA, kScreenB}, Mode::monitor2, 2, 1},
      {"monitor 3 by number", "start=2\r\nmonitor=3", {kMonitor1, kMonitor2, kMonitor3}, {}, Mode::monitor2, 3, 2},
      {"monitor 3 unplugged, by number", "start=2\r\nmonitor=3", {kMonitor1, kMonitor2}, {}, Mode::monitor2, 3,
       std::nullopt},
      {"a number out of range is monitor 2", "start=2\r\nmonitor=12", {kMonitor1, kMonitor2}, {}, Mode::monitor2, 2,
       1},
      {"one monitor, no screen named: monitor 1", "start=2", {kMonitor1}, {kScreenA}, Mode::monitor1, 1, 0},
      {"one monitor, its screen named: it waits", "start=2\r\nmonitorid=\\\\?\\DISPLAY#BBB0002#2", {kMonitor1},
       {kScreenA}, Mode::monitor2, 2, std::nullopt},
      {"monitor 1's screen now second", "start=1\r\nmonitorid=\\\\?\\DISPLAY#AAA0001#1", {kMonitor2, kMonitor1},
       {kScreenB, kScreenA}, Mode::monitor2, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lock::LockChoice choice = makeChoice({});
    // The list must be in place before readChoice(), which looks the stored screen up in it. An
    // empty identifier list leaves the number alone to decide.
    choice.setMonitors(c.monitors, c.ids);
    settings::readChoice(ui::IniDocument::parse(std::string("[Config]\r\n") + c.config + "\r\n"), kPrimary, choice);
    EXPECT_EQ(choice.mode(), c.mode);
    EXPECT_EQ(choice.monitorNumber(), c.number);
    EXPECT_EQ(choice.chosenMonitorIndex(), c.index);
  }
}

}  // namespace
