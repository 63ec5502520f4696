// The Programs window's rows while they are edited: a program is listed
// once, the list stops at its limit, rows not understood cannot be changed,
// and what each row shows and tells a screen reader.

#include <gtest/gtest.h>

#include "lock/ProgramMatch.h"
#include "programs/ProgramRows.h"

using namespace programs;
using lock::ProgramLock;
using lock::ProgramRow;

namespace {

// Drives ProgramRowsEdit through adding, changing and removing rows, then checks the texts made
// from single rows. Changes name a row by its index and answer whether they were made, so a
// refusal shows in the result and in rows() staying as it was. Adding looks for the path before it
// looks at the limit, using the comparison passed in. The text functions need no edit: they take a
// row and, for its state, whether it holds now.
const lock::SameProgram kSameText = [](const std::string& a, const std::string& b) { return lock::samePathText(a, b); };

// Built by hand in the state a file with a bad lock word would leave. The lock field keeps its
// default, so code has to go by the problem.
ProgramRow notUnderstood(std::string path) {
  ProgramRow row;
  row.path = std::move(path);
  row.problem = lock::RowProblem::unknownLock;
  row.storedWord = "sideways";
  return row;
}

}  // namespace

TEST(ProgramRowsTest, AProgramListedAlreadyIsFoundNotAddedAgain) {
  ProgramRowsEdit edit;
  EXPECT_EQ(edit.add("C:\\Games\\game.exe", ProgramLock::window, kSameText).outcome, AddOutcome::added);
  const AddResult second = edit.add("C:\\Tools\\tool.exe", ProgramLock::monitor1, kSameText);
  EXPECT_EQ(second.outcome, AddOutcome::added);
  EXPECT_EQ(second.row, 1u);
  EXPECT_EQ(edit.rows()[1].lock, ProgramLock::monitor1);
  EXPECT_TRUE(edit.rows()[1].on);

  // Another spelling and another lock: the result points to row 0, so a caller can show the listed
  // row, whose lock stays.
  const AddResult again = edit.add("c:/games/GAME.EXE", ProgramLock::area, kSameText);
  EXPECT_EQ(again.outcome, AddOutcome::alreadyListed);
  EXPECT_EQ(again.row, 0u);
  EXPECT_EQ(edit.size(), 2u);
  EXPECT_EQ(edit.rows()[0].lock, ProgramLock::window) << "the listed row keeps its lock";
}

TEST(ProgramRowsTest, ARowNotUnderstoodIsFoundButNeverChangedOnlyRemoved) {
  ProgramRowsEdit edit({notUnderstood("C:\\Old\\old.exe")});
  // This has to be a copy; a reference into the edit would follow any change and compare equal to
  // itself.
  const ProgramRow before = edit.rows()[0];
  EXPECT_EQ(edit.add("C:\\Old\\old.exe", ProgramLock::window, kSameText).outcome, AddOutcome::alreadyListed);
  EXPECT_FALSE(edit.setOn(0, false));
  EXPECT_FALSE(edit.setLock(0, ProgramLock::monitor2));
  EXPECT_FALSE(edit.setArea(0, {1, 2, 3, 4}));
  EXPECT_FALSE(edit.setClient(0, true));
  EXPECT_EQ(edit.rows()[0], before);
  EXPECT_FALSE(edit.setOn(5, false)) << "no such row";
  edit.remove(0);
  EXPECT_EQ(edit.size(), 0u);
}

TEST(ProgramRowsTest, TheListStopsAtItsLimit) {
  ProgramRowsEdit edit;
  for (std::size_t i = 0; i < lock::kMaxProgramRows; ++i)
    ASSERT_EQ(edit.add("C:\\P\\p" + std::to_string(i) + ".exe", ProgramLock::window, kSameText).outcome,
              AddOutcome::added);
  EXPECT_EQ(edit.add("C:\\P\\one-more.exe", ProgramLock::window, kSameText).outcome, AddOutcome::listFull);
  // The search for the path comes before the limit. The other way round, a full list would answer
  // listFull for a program it already has.
  EXPECT_EQ(edit.add("C:\\P\\p3.exe", ProgramLock::window, kSameText).outcome, AddOutcome::alreadyListed)
      << "a listed program is still found in a full list";
  EXPECT_EQ(edit.size(), lock::kMaxProgramRows);
}

TEST(ProgramRowsTest, TheHeldRowIsTheListedProgramsRowWhileItIsOn) {
  ProgramRowsEdit edit;
  edit.add("C:\\Games\\game.exe", ProgramLock::window, kSameText);
  edit.add("C:\\Tools\\tool.exe", ProgramLock::window, kSameText);
  EXPECT_EQ(edit.heldRow("C:\\TOOLS\\tool.exe", kSameText), 1u);
  EXPECT_EQ(edit.heldRow("", kSameText), std::nullopt);
  EXPECT_EQ(edit.heldRow("C:\\Other\\other.exe", kSameText), std::nullopt);
  edit.setOn(1, false);
  EXPECT_EQ(edit.heldRow("C:\\Tools\\tool.exe", kSameText), std::nullopt) << "a row switched off holds nothing";
}

// The switch belongs to "Its window"; set there, it outlives a detour
// through another lock, during which the row holds the frame's monitor.
TEST(ProgramRowsTest, InsideTheWindowOnlyIsSetOnlyOnAWindowRowAndKeptThroughAChangeOfLock) {
  ProgramRowsEdit edit;
  edit.add("C:\\Games\\game.exe", ProgramLock::windowMonitor, kSameText);
  EXPECT_FALSE(edit.setClient(0, true)) << "its window's monitor";
  EXPECT_FALSE(edit.rows()[0].client);
  ASSERT_TRUE(edit.setLock(0, ProgramLock::window));
  EXPECT_EQ(edit.rows()[0].windowPart(), lock::WindowPart::frame) << "off by default";
  ASSERT_TRUE(edit.setClient(0, true));
  EXPECT_EQ(edit.rows()[0].windowPart(), lock::WindowPart::client);
  // setLock leaves the stored client switch alone; windowPart() reports it only while the lock is
  // the window. Code that needs the part to hold should therefore ask windowPart() and not read
  // client.
  ASSERT_TRUE(edit.setLock(0, ProgramLock::windowMonitor));
  EXPECT_EQ(edit.rows()[0].windowPart(), lock::WindowPart::frame) << "the monitor is found from the frame";
  ASSERT_TRUE(edit.setLock(0, ProgramLock::window));
  EXPECT_EQ(edit.rows()[0].windowPart(), lock::WindowPart::client);
}

TEST(ProgramRowsTest, EachRowTellsItsNameFolderLockAndState) {
  // The base for the rows below, copied before each is changed. Its area keeps the default, which
  // counts as not drawn yet.
  ProgramRow area;
  area.path = "D:\\Spiele\\Über\\spiel.exe";
  area.lock = ProgramLock::area;
  ProgramRow off = area;
  off.lock = ProgramLock::monitor2;
  off.on = false;
  ProgramRow drawn = area;
  // Stored as x1, x2, y1, y2 but shown as two corners, so this reads 10,20 - 810,620.
  drawn.area = {10, 810, 20, 620};
  ProgramRow inside = area;
  inside.lock = ProgramLock::window;
  inside.client = true;
  ProgramRow monitorOfInside = inside;
  monitorOfInside.lock = ProgramLock::windowMonitor;

  struct Case {
    const ProgramRow row;
    bool holdsNow;
    const char* lock;
    const char* state;
    const char* spoken;
  };
  // The third row is off yet passed as holding now: "Off" wins and "holds now" is not spoken. The
  // last row still has its client switch set, but "inside only" is left out because its lock is
  // the monitor.
  const Case cases[] = {
      {area, false, "Drawn area: not drawn yet", "", "spiel.exe, D:\\Spiele\\Über\\, Drawn area: not drawn yet, on"},
      {drawn, true, "Drawn area: 10,20 - 810,620", "Holds now",
       "spiel.exe, D:\\Spiele\\Über\\, Drawn area: 10,20 - 810,620, on, holds now"},
      {off, true, "Monitor 2", "Off", "spiel.exe, D:\\Spiele\\Über\\, Monitor 2, off"},
      {notUnderstood("C:\\Old\\old.exe"), false, "unknown lock", "Not understood",
       "old.exe, C:\\Old\\, unknown lock, not understood"},
      {inside, false, "Its window, inside only", "", "spiel.exe, D:\\Spiele\\Über\\, Its window, inside only, on"},
      {monitorOfInside, false, "Its window's monitor", "", "spiel.exe, D:\\Spiele\\Über\\, Its window's monitor, on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spoken);
    // For a row not understood the expected text comes from describe, so the table's own lock text
    // is not compared there.
    EXPECT_EQ(lockText(c.row), c.row.understood() ? c.lock : std::string(lock::describe(c.row.problem)));
    EXPECT_EQ(stateText(c.row, c.holdsNow), c.state);
    EXPECT_EQ(accessibleRowText(c.row, c.holdsNow), c.spoken);
  }
}

TEST(ProgramRowsTest, TheFolderIsThePathUpToItsLastSeparator) {
  EXPECT_EQ(folderOf("C:\\Games\\game.exe"), "C:\\Games\\");
  EXPECT_EQ(folderOf("\\\\server\\share\\tool.exe"), "\\\\server\\share\\");
  EXPECT_EQ(folderOf("C:/Games/game.exe"), "C:/Games/");
  EXPECT_EQ(folderOf("game.exe"), "");
}

// The desk's locks, and a row's own lock in its place when it names a
// monitor past the desk's.
TEST(ProgramRowsTest, ARowsDropDownOffersTheDesksMonitorsAndItsOwnLock) {
  using L = ProgramLock;
  const std::vector<L> two{L::window, L::windowMonitor, L::monitor1, L::monitor2, L::area};
  struct Case {
    L own;
    std::size_t monitors;
    std::vector<L> offered;
  };
  // A lock past the desk's monitors goes in by number, after the desk's own and before the area:
  // monitor5 on a desk of two follows monitor2. When the desk already offers it, as monitor3 of
  // three, it must not appear twice.
  const Case cases[] = {
      {L::window, 2, two},
      {L::area, 1, two},
      {L::monitor2, 1, two},
      {L::monitor5, 2, {L::window, L::windowMonitor, L::monitor1, L::monitor2, L::monitor5, L::area}},
      {L::monitor3, 3, {L::window, L::windowMonitor, L::monitor1, L::monitor2, L::monitor3, L::area}},
      {L::monitor9, 3, {L::window, L::windowMonitor, L::monitor1, L::monitor2, L::monitor3, L::monitor9, L::area}},
      {L::monitor9,
       12,
       {L::window, L::windowMonitor, L::monitor1, L::monitor2, L::monitor3, L::monitor4, L::monitor5, L::monitor6,
        L::monitor7, L::monitor8, L::monitor9, L::area}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(lock::wordOf(c.own)) + " with " + std::to_string(c.monitors) + " monitors");
    EXPECT_EQ(lockChoicesFor(c.own, c.monitors), c.offered);
  }
}
