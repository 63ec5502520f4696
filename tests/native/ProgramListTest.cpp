// The list of programs: which row holds for the program in front, how the
// rows are kept in the settings file and read back, what an earlier copy
// finds in a file the list was saved to, and rows that cannot be understood.

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>

#include "lock/ProgramList.h"
#include "lock/ProgramMatch.h"
#include "settings/StoredChoice.h"
#include "settings/StoredPrograms.h"
#include "ui/Unicode.h"

namespace lock {
// Takes rows of the program list through lookup and through the settings text: a document is
// parsed into ProgramRow values, written back, and read again to see whether the same rows return.
// The read helper and kSameText give the tests one fixed screen size and a comparison by path
// text, so neither a settings file on disk nor the listed programs are needed. PrintTo stands in
// namespace lock because gtest finds it by the argument's type; with it a failed comparison prints
// a row's fields. Several tests write to one document more than once, since a later write has to
// replace the row sections of the one before.
void PrintTo(const ProgramRow& row, std::ostream* out) {
  *out << "{" << row.path << ", " << wordOf(row.lock) << (row.on ? ", on" : ", off") << ", " << row.area.x1 << " "
       << row.area.x2 << " " << row.area.y1 << " " << row.area.y2 << (row.client ? ", client" : "") << ", "
       << describe(row.problem) << " [" << row.storedSection << "]}";
}
}  // namespace lock

using namespace lock;

namespace {

// The lookup functions take the comparison as an argument; this one goes by spelling, so the paths
// in the tests need not exist.
const SameProgram kSameText = [](const std::string& a, const std::string& b) { return samePathText(a, b); };
// Edges missing from a stored area are filled in from this size, which is where the 1080 in
// SectionsAreReadByTheirNumbers comes from.
constexpr settings::ScreenSize kPrimary{1920, 1080};

// Area, client switch and problem keep their defaults, and a row with the default problem counts
// as understood, so the list can hold it.
ProgramRow row(std::string path, ProgramLock lock, bool on = true) {
  ProgramRow r;
  r.path = std::move(path);
  r.lock = lock;
  r.on = on;
  return r;
}

std::vector<ProgramRow> read(std::string_view text) {
  return settings::readProgramRows(ui::IniDocument::parse(text), kPrimary, kSameText);
}

TEST(ProgramListRows, TheFirstRowOnForTheProgramInFrontHolds) {
  ProgramList list;
  // B.exe is listed twice, off at index 1 and on at index 3. rowFor answers with the place in the
  // whole list, rows that are off included, so B gives 3.
  list.setRows({row("C:\\Games\\A.exe", ProgramLock::window), row("C:\\Games\\B.exe", ProgramLock::monitor2, false),
                row("D:\\Tools\\C.exe", ProgramLock::area), row("C:\\Games\\B.exe", ProgramLock::monitor1)});
  struct Case {
    const char* front;
    std::optional<std::size_t> row;
  };
  for (const Case c : std::initializer_list<Case>{
           {"C:\\Games\\A.exe", 0},
           {"c:/games//a.EXE", 0},              // another spelling of the same file
           {"C:\\Games\\Sub\\..\\A.exe", 0},
           {"C:\\Games\\B.exe", 3},             // the first row is off: the next one for it holds
           {"D:\\Tools\\C.exe", 2},
           {"C:\\Windows\\notepad.exe", std::nullopt},
           {"", std::nullopt},                  // a window whose program is unknown
       })
    EXPECT_EQ(list.rowFor(c.front, kSameText), c.row) << c.front;
}

TEST(ProgramListRows, OnlyListedProgramsIsInForceOnlyWhileARowIsOn) {
  ProgramList list;
  // The switch alone is not enough: at least one row has to be on and understood as well.
  // Otherwise "only listed programs" with nothing usable in the list would leave no program to
  // hold.
  list.setListOnly(true);
  EXPECT_FALSE(list.listOnlyInForce()) << "an empty list";
  list.setRows({row("C:\\A.exe", ProgramLock::window, false)});
  EXPECT_FALSE(list.listOnlyInForce()) << "every row off";
  // "fast" is not a lock word. The row has no "on" key and so is not switched off; its problem is
  // what keeps it from counting.
  list.setRows(read("[Program1]\npath=C:\\A.exe\nlock=fast\n"));
  EXPECT_FALSE(list.listOnlyInForce()) << "a row not understood holds nothing";
  list.setRows({row("C:\\A.exe", ProgramLock::window)});
  EXPECT_TRUE(list.listOnlyInForce());
  list.setListOnly(false);
  EXPECT_FALSE(list.listOnlyInForce());
}

TEST(ProgramListRows, EveryChangeIsHeardAndCounted) {
  ProgramList list;
  int heard = 0;
  list.setListener([&] { ++heard; });
  const unsigned before = list.generation();
  list.setRows({row("C:\\A.exe", ProgramLock::window)});
  list.setListOnly(true);
  // Setting the same value again must neither call the listener nor raise the generation, so three
  // calls make two changes.
  list.setListOnly(true);  // no change
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(list.generation(), before + 2);
}

TEST(ProgramListRows, FindingARowComparesPathsLikeTheLock) {
  // A.exe is off on purpose: rowFor passes over such a row, while findRow has to find it, which is
  // what a check for duplicates needs.
  const std::vector<ProgramRow> rows = {row("C:\\Games\\A.exe", ProgramLock::window, false),
                                        row("C:\\Games\\B.exe", ProgramLock::area)};
  EXPECT_EQ(findRow(rows, "c:\\GAMES\\a.exe", kSameText), 0u) << "a row turned off is still listed";
  EXPECT_EQ(findRow(rows, "C:\\Games\\B.exe", kSameText), 1u);
  EXPECT_EQ(findRow(rows, "C:\\Games\\C.exe", kSameText), std::nullopt);
}

// Monitors 1 and 2 are offered on any desk, the others as far as there
// are monitors; each names the monitor it says.
TEST(ProgramListLocks, MonitorsPastTheSecondAreOfferedAsFarAsThereAreMonitors) {
  struct Case {
    std::size_t monitors;
    std::size_t offered;
  };
  // Three locks do not depend on a number: the window, its monitor and the drawn area. To these
  // come at least two and at most nine monitors, so 1 monitor gives 3 + 2 = 5, 3 give 6, and both
  // 9 and 12 give 12.
  for (const Case c : {Case{1, 5}, Case{2, 5}, Case{3, 6}, Case{9, 12}, Case{12, 12}}) {
    const std::vector<ProgramLock> offered = lock::offeredLocks(c.monitors);
    EXPECT_EQ(offered.size(), c.offered) << c.monitors << " monitors";
    EXPECT_EQ(offered.front(), ProgramLock::window);
    EXPECT_EQ(offered.back(), ProgramLock::area);
  }
  for (std::size_t number = 1; number <= 9; ++number) {
    const std::string word = "monitor" + std::to_string(number);
    const std::optional<ProgramLock> lock = lock::programLockOf(word);
    ASSERT_TRUE(lock) << word;
    EXPECT_EQ(lock::monitorOf(*lock), number);
    EXPECT_EQ(lock::wordOf(*lock), word);
    EXPECT_EQ(lock::displayNameOf(*lock), "Monitor " + std::to_string(number));
  }
  // Nine is the last monitor with a word; "monitor10" must not pass as monitor1 with something
  // left over.
  EXPECT_FALSE(lock::programLockOf("monitor10"));
  EXPECT_FALSE(lock::monitorOf(ProgramLock::windowMonitor));
  EXPECT_FALSE(lock::monitorOf(ProgramLock::area));
}

TEST(ProgramListTip, NamesTheProgramWithinTheField) {
  EXPECT_EQ(listedTipText("C:\\Games\\game.exe"), "game.exe [ Lock ]");
  // The ending takes 9 UTF-16 units and the ellipsis 1, so 53 of the 63 are left for the start of
  // the name. The length is counted in UTF-16 units and not in bytes, where the ellipsis alone
  // takes 3.
  const std::string tip = listedTipText("C:\\" + std::string(90, 'g') + ".exe");
  EXPECT_EQ(ui::utf16Length(tip), 63u) << tip;
  EXPECT_TRUE(tip.ends_with("\xE2\x80\xA6 [ Lock ]")) << tip;
  EXPECT_EQ(listedTipText("C:\\\xE6\xB8\xB8\xE6\x88\x8F\\\xE6\xB8\xB8\xE6\x88\x8F.exe"),
            "\xE6\xB8\xB8\xE6\x88\x8F.exe [ Lock ]");
}

TEST(ProgramPathsInTheList, OnlyAFullPathToAFileCanNameAProgram) {
  struct Case {
    const char* path;
    bool possible;
  };
  for (const Case c : std::initializer_list<Case>{
           {"C:\\Games\\game.exe", true},
           {"c:/games/game.exe", true},
           {"\\\\server\\share\\game.exe", true},
           {"\\\\?\\C:\\Games\\game.exe", true},
           {"\\\\?\\UNC\\server\\share\\game.exe", true},
           {"C:\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\\xE6\xB8\xB8\xE6\x88\x8F.exe", true},
           {"", false},
           {"game.exe", false},
           {"Games\\game.exe", false},
           {"C:game.exe", false},
           {"C:\\", false},
           {"C:\\Games\\", false},
           {"\\\\server\\game.exe", false},
           {"\\\\server\\share\\", false},
           {"C:\\Games\\ga?me.exe", false},
           {"C:\\Games\\a:b.exe", false},
           {"C:\\Games\\a|b.exe", false},
           {"C:\\Games\\a\tb.exe", false},
           {"1:\\Games\\game.exe", false},
       })
    EXPECT_EQ(possibleProgramPath(c.path), c.possible) << c.path;
}

TEST(StoredProgramList, RowsSurviveTheRoundTripInTheirOrder) {
  std::vector<ProgramRow> rows = {row("C:\\Games\\A.exe", ProgramLock::window),
                                  row("C:\\Games\\B.exe", ProgramLock::windowMonitor, false),
                                  row("C:\\\xE6\xB8\xB8\xE6\x88\x8F\\C.exe", ProgramLock::monitor1),
                                  row("C:\\Games\\D.exe", ProgramLock::monitor2), row("C:\\Paint\\E.exe", ProgramLock::area)};
  // The order is x1, x2, y1, y2, unlike ui::Rect with its corners: this area runs from -1200 to
  // -100 across and from 50 to 700 down.
  rows[4].area = {-1200, -100, 50, 700};
  rows.push_back(row("C:\\Games\\F.exe", ProgramLock::window));
  rows[5].client = true;
  ui::IniDocument file = ui::IniDocument::parse("[Config]\nstart=1\n");
  settings::writeProgramRows(file, rows);
  const std::string text = file.serialize();
  EXPECT_EQ(read(text), rows) << text;
  EXPECT_EQ(file.readString("Program2", "on", "absent"), "0");
  EXPECT_EQ(file.readString("Program1", "on", "absent"), "absent") << "a row that is on writes no switch";
  EXPECT_EQ(file.readString("Program6", "client", "absent"), "1");
  EXPECT_EQ(file.readString("Program1", "client", "absent"), "absent") << "the frame writes no switch";
  EXPECT_FALSE(file.valueExists("Program1", "x1")) << "only an area row has edges";
  EXPECT_EQ(file.readString("Program5", "x1", ""), "-1200");

  // With the second of six rows gone, the rest move up a number: F.exe goes from Program6 to
  // Program5 and has to take its client switch along.
  rows.erase(rows.begin() + 1);
  settings::writeProgramRows(file, rows);
  EXPECT_FALSE(file.sectionExists("Program6")) << "a removed row leaves no section behind";
  EXPECT_EQ(read(file.serialize()), rows);
  settings::writeProgramRows(file, {});
  EXPECT_FALSE(file.sectionExists("Program1")) << "an empty list writes no section";
  EXPECT_EQ(file.serialize(), "[Config]\r\nstart=1\r\n\r\n");
}

// What other tools and scripts may write: sections in any place and case,
// numbered with gaps, keys in any order; a section like a row's but not
// named as one is left alone.
TEST(StoredProgramList, SectionsAreReadByTheirNumbers) {
  // Rows come in the order of their numbers, not of their place in the file: 10 stands first here
  // and is read second. Compared as text, "10" would sort before "2".
  const std::vector<ProgramRow> rows = read(
      "[program10]\nlock=monitor2\npath=C:\\Ten.exe\n"
      "[Config]\nstart=3\n"
      "[Program2]\npath=C:\\Two.exe\nlock=area\nx1=10\nx2=20\non=1\nclient=1\n"
      "[Program01]\npath=C:\\Zero.exe\nlock=window\n"
      "[ProgramX]\npath=C:\\X.exe\nlock=window\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].path, "C:\\Two.exe");
  EXPECT_EQ(rows[0].area, (UserRect{10, 20, 0, 1080})) << "missing edges as [Xy] gives them";
  EXPECT_TRUE(rows[0].on);
  EXPECT_FALSE(rows[0].client) << "only a window row holds its client area";
  EXPECT_EQ(rows[1].lock, ProgramLock::monitor2);

  // Writing removes what reading would take for a row, whatever the case of the section's name;
  // the leading zero keeps Program01 out of both.
  ui::IniDocument file = ui::IniDocument::parse("[Program01]\npath=C:\\Zero.exe\n[program10]\npath=C:\\Ten.exe\n");
  settings::writeProgramRows(file, {});
  EXPECT_TRUE(file.sectionExists("Program01")) << "not a row: kept";
  EXPECT_FALSE(file.sectionExists("Program10"));
}

TEST(StoredProgramList, RowsNotUnderstoodHoldNothingAndStayAsTheyWere) {
  std::string text =
      "[Program1]\npath=C:\\Games\\A.exe\nlock=window\n"
      "[Program2]\npath=C:\\Games\\B.exe\nlock=Window\nclient=1\n; the user's note\nhalf typed line\n"
      "[Program3]\npath=\nlock=monitor1\n"
      "[Program4]\npath=relative\\C.exe\nlock=monitor1\n"
      "[Program5]\npath=c:\\games\\a.EXE\nlock=monitor2\n"
      "[Program6]\npath=C:\\Games\\D.exe\n";
  // Sixty more sections make 66 rows. The limit goes by place in the list, so the five rows not
  // understood use up places too: the 64th row is still good and the last two are past it.
  for (int i = 7; i <= 66; ++i)
    text += "[Program" + std::to_string(i) + "]\npath=C:\\Many\\" + std::to_string(i) + ".exe\nlock=monitor1\n";
  const std::vector<ProgramRow> rows = read(text);
  ASSERT_EQ(rows.size(), 66u);
  const std::vector<RowProblem> expected = {RowProblem::none,      RowProblem::unknownLock, RowProblem::badPath,
                                            RowProblem::badPath,   RowProblem::duplicate,   RowProblem::unknownLock};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(rows[i].problem, expected[i]) << "row " << i + 1;
  EXPECT_TRUE(rows[63].understood()) << "the 64th row";
  EXPECT_EQ(rows[64].problem, RowProblem::pastLimit);
  EXPECT_EQ(rows[65].problem, RowProblem::pastLimit);

  ProgramList list;
  list.setRows(rows);
  EXPECT_EQ(list.rowFor("C:\\Games\\B.exe", kSameText), std::nullopt);
  EXPECT_EQ(list.rowFor("C:\\Games\\A.exe", kSameText), 0u) << "the first row for A, not the second";

  const std::string report = settings::rowProblemsText(rows);
  EXPECT_NE(report.find("[Program2] unknown lock: \"Window\""), std::string::npos) << report;
  EXPECT_NE(report.find("[Program5] the program is listed above already: c:\\games\\a.EXE"), std::string::npos);
  EXPECT_NE(report.find("[Program66] more than 64 programs"), std::string::npos);
  EXPECT_EQ(settings::rowProblemsText({rows[0]}), "");

  // Saved back with row 1 removed, each row not understood keeps its lines,
  // the user's comment and a half-typed line aside: comments are never kept.
  std::vector<ProgramRow> edited(rows.begin() + 1, rows.end());
  // Each remaining row moves up one number, so old and new sections overlap: B.exe's lines go from
  // Program2 to Program1 while Program3's go to Program2. A row's old lines therefore have to be
  // picked up before its section is written over.
  ui::IniDocument file = ui::IniDocument::parse(text);
  settings::writeProgramRows(file, edited);
  EXPECT_EQ(file.sectionBody("Program1"), "path=C:\\Games\\B.exe\r\nlock=Window\r\nclient=1\r\nhalf typed line\r\n");
  EXPECT_EQ(file.sectionBody("Program2"), "path=\r\nlock=monitor1\r\n");
  EXPECT_EQ(file.sectionBody("Program5"), "path=C:\\Games\\D.exe\r\n");
  // The row still carried its duplicate mark when it was written. The mark is not stored; reading
  // works it out again from the rows above.
  EXPECT_EQ(read(file.serialize())[3].problem, RowProblem::none) << "with A gone, its second row is the first";
}

// An earlier copy reads [Config] and [Xy] only: a file with the list saved
// in it gives that copy its own keys as it wrote them.
TEST(StoredProgramList, AnEarlierCopyFindsItsOwnKeysAsItWroteThem) {
  const std::string earlier =
      "[Xy]\r\nx1=10\r\nx2=800\r\ny1=20\r\ny2=600\r\n\r\n"
      "[Config]\r\nstart=3\r\nload=1\r\nfront=1\r\nprogram=C:\\Games\\A.exe\r\n\r\n"
      "[Options]\r\nHotKey1=Ctrl+Alt+F12\r\n\r\n";
  ui::IniDocument file = ui::IniDocument::parse(earlier);
  EXPECT_TRUE(read(earlier).empty()) << "an earlier file lists nothing";
  EXPECT_FALSE(settings::readListOnly(file));
  ProgramRow inside = row("C:\\Games\\C.exe", ProgramLock::window);
  inside.client = true;
  settings::writeProgramRows(file, {row("C:\\Games\\B.exe", ProgramLock::monitor2), inside});
  // Turning the switch off in a file that has no such key must write nothing, or [Config] would
  // change and the saved text would no longer begin with the earlier one.
  settings::writeListOnly(file, false);
  const std::string saved = file.serialize();
  EXPECT_TRUE(saved.starts_with(earlier)) << saved;

  // "Inside the window only" adds its own key to [Config] and changes no
  // other line there.
  ui::IniDocument withOption = ui::IniDocument::parse(saved);
  LockChoice option;
  option.setMonitors({{0, 0, 1920, 1080}});
  // The choice is filled from the file first, so that saving the options repeats the file's own
  // values and the new key is the one difference.
  settings::readChoice(withOption, kPrimary, option);
  option.setClientAreaOnly(true);
  settings::writeOptions(withOption, option);
  std::string optionSaved = withOption.serialize();
  const std::string optionLine = "clientarea=1\r\n";
  const std::size_t optionAt = optionSaved.find(optionLine);
  ASSERT_NE(optionAt, std::string::npos) << optionSaved;
  EXPECT_EQ(optionSaved.erase(optionAt, optionLine.size()), saved);

  LockChoice before;
  LockChoice after;
  // Both choices get the same monitors before they read, so a difference afterwards can come from
  // the two texts alone.
  before.setMonitors({{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}});
  after.setMonitors(before.monitors());
  settings::readChoice(ui::IniDocument::parse(earlier), kPrimary, before);
  settings::readChoice(ui::IniDocument::parse(saved), kPrimary, after);
  EXPECT_EQ(after.mode(), before.mode());
  EXPECT_EQ(after.userRect(), before.userRect());
  EXPECT_EQ(after.rememberedProgram(), before.rememberedProgram());
  EXPECT_EQ(after.onlyInFront(), before.onlyInFront());

  settings::writeListOnly(file, true);
  EXPECT_TRUE(settings::readListOnly(file));
  settings::writeListOnly(file, false);
  EXPECT_EQ(file.readString("Config", "listonly", ""), "0") << "once written, the switch stays in the file";
}

// Whatever a tool writes into the row sections, reading never fails, every
// row is understood or says why, and a save then reads back the same rows.
TEST(StoredProgramListFuzz, AnySectionsReadAndSaveStably) {
  std::mt19937 random(20261218);
  // Gives 0 to bound - 1. The bound must be at least 1, since 0 - 1 would wrap to the largest
  // size_t.
  const auto below = [&](std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random); };
  // Three of these are spellings of C:\A.exe, so duplicates come up often; the empty, relative and
  // question-mark paths give bad ones.
  static constexpr const char* kPaths[] = {"C:\\A.exe", "c:/a.exe", "", "rel.exe", "\\\\s\\h\\B.exe", "C:\\B?.exe",
                                           "D:\\\xE6\xB8\xB8.exe", "C:\\Games\\..\\A.exe"};
  static constexpr const char* kWords[] = {"window", "windowmonitor", "monitor1", "monitor2", "area", "",
                                           "Area", "monitor3", "window monitor"};
  static constexpr const char* kValues[] = {"0", "1", "-5", "x", "", "70000", "0x10"};
  for (int round = 0; round < 500; ++round) {
    std::string text;
    // Up to 69 sections draw from 80 numbers, which brings gaps and repeated names. Path and lock
    // are each left out about one time in five.
    const std::size_t count = below(70);
    for (std::size_t i = 0; i < count; ++i) {
      text += "[Program" + std::to_string(1 + below(80)) + "]\n";
      if (below(5)) text += std::string("path=") + kPaths[below(std::size(kPaths))] + "\n";
      if (below(5)) text += std::string("lock=") + kWords[below(std::size(kWords))] + "\n";
      if (below(3) == 0) text += std::string("on=") + kValues[below(std::size(kValues))] + "\n";
      if (below(3) == 0) text += std::string("x1=") + kValues[below(std::size(kValues))] + "\n";
      if (below(3) == 0) text += std::string("client=") + kValues[below(std::size(kValues))] + "\n";
    }
    const std::vector<ProgramRow> rows = read(text);
    std::size_t held = 0;
    for (const ProgramRow& r : rows) {
      if (r.understood()) ++held;
      // A row that holds nothing still has to say which section it came from.
      EXPECT_TRUE(r.understood() || !r.storedSection.empty());
    }
    EXPECT_LE(held, kMaxProgramRows);
    ui::IniDocument file = ui::IniDocument::parse(text);
    settings::writeProgramRows(file, rows);
    std::vector<ProgramRow> again = read(file.serialize());
    // This has to stop the test, because the loop below indexes again by the size of rows.
    ASSERT_EQ(again.size(), rows.size()) << text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(again[i].problem, rows[i].problem) << text;
      // Rows not understood are compared by their problem alone: writing closes gaps in the
      // numbers, so such a row may come back from another section.
      if (rows[i].understood()) {
        EXPECT_EQ(again[i], rows[i]) << text;
      }
    }
    // Stops at the first round that fails, so the output shows one text to look into.
    if (HasFailure()) return;
  }
}

}  // namespace
