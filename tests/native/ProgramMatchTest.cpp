// Finding a remembered program again: the same executable named in other
// spellings matches and another does not, the window in front or the
// largest becomes the target, and the waiting tip fits the tray's field.

#include <gtest/gtest.h>

#include <initializer_list>

#include "lock/ProgramMatch.h"
#include "ui/Unicode.h"

using namespace lock;

namespace {

TEST(ProgramPaths, SpellingsOfOneFileMatchAndOthersDoNot) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  for (const Case c : std::initializer_list<Case>{
           {"C:\\Games\\Game.exe", "c:\\games\\GAME.EXE", true},
           {"C:\\Games\\Bin\\..\\Game.exe", "C:\\Games\\Game.exe", true},
           {"C:\\Games\\.\\Game.exe", "C:\\Games\\Game.exe", true},
           {"C:/Games//Game.exe", "C:\\Games\\Game.exe", true},
           {"\\\\?\\C:\\Games\\Game.exe", "C:\\Games\\Game.exe", true},
           {"\\\\?\\UNC\\server\\share\\Game.exe", "\\\\SERVER\\share\\game.exe", true},
           {"C:\\Games\\Game.exe.", "C:\\Games\\Game.exe", true},
           {"C:\\..\\Games\\Game.exe", "C:\\Games\\Game.exe", true},  // ".." stops at the root
           {"C:\\Games\\Game.exe", "D:\\Games\\Game.exe", false},
           {"C:\\Games\\Game.exe", "C:\\Games\\Game2.exe", false},
           {"C:\\Games\\Old\\Game.exe", "C:\\Games\\Game.exe", false},
           {"C:\\Games\\Game.exe", "", false},
           {"C:\\Sp\xC3\xA9l\\Game.exe", "c:\\sp\xC3\xA9l\\game.exe", true},
       })
    EXPECT_EQ(samePathText(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(ProgramPaths, NormalFormKeepsTheRootAndTheCase) {
  EXPECT_EQ(normalisedPath("C:\\Games\\..\\..\\Tools\\App.exe"), "C:\\Tools\\App.exe");
  EXPECT_EQ(normalisedPath("\\\\server\\share\\..\\x.exe"), "\\\\server\\x.exe");
  EXPECT_EQ(fileNameOf("C:\\Games\\Game.exe"), "Game.exe");
  EXPECT_EQ(fileNameOf("Game.exe"), "Game.exe");
}

TEST(TargetChoice, TheWindowInFrontWinsElseTheLargest) {
  EXPECT_EQ(chooseTarget({}), std::nullopt);
  EXPECT_EQ(chooseTarget({{false, 100}}), 0u);
  EXPECT_EQ(chooseTarget({{false, 100}, {false, 400}, {false, 200}}), 1u);
  EXPECT_EQ(chooseTarget({{false, 900}, {true, 10}, {false, 400}}), 1u);
  EXPECT_EQ(chooseTarget({{false, 300}, {false, 300}}), 0u) << "of equals, the one higher in the z-order";
}

TEST(WaitingTip, NamesTheProgramAndKeepsItsEndWithinTheField) {
  EXPECT_EQ(waitingTipText("C:\\Games\\game.exe"), "game.exe - waiting [ Lock ]");
  const std::string longName(80, 'g');
  const std::string tip = waitingTipText("C:\\" + longName + ".exe");
  EXPECT_EQ(ui::utf16Length(tip), 63u) << tip;
  EXPECT_TRUE(tip.ends_with("\xE2\x80\xA6 - waiting [ Lock ]")) << tip;
  // A name in another script is cut at a whole character.
  std::string wide;
  for (int i = 0; i < 50; ++i) wide += "\xF0\x9F\x8E\xAE";  // two UTF-16 units each
  const std::string wideTip = waitingTipText(wide + ".exe");
  EXPECT_LE(ui::utf16Length(wideTip), 63u);
  EXPECT_EQ(ui::toUtf8(ui::toUtf16(wideTip)), wideTip) << "no half character";
}

}  // namespace
