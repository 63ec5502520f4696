// Shortcut text, the printed list's lines and the line printer's layout.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "hotkeys/ShortCut.h"
#include "hotkeys/ShortcutList.h"
#include "ui/LinePrinter.h"

namespace {

using shortcut::kAlt;
using shortcut::kCtrl;
using shortcut::kShift;

// A layout that names a few keys beyond the fixed table, as a real one does.
std::string fakeLayout(std::uint8_t vk) {
  // Only these three keys have layout names here. Any other key gets an empty string, the answer
  // the formatter meets for a key without a name, as the 0xFF case below shows.
  static const std::map<std::uint8_t, std::string> names{{0x13, "Pause"}, {0xBA, ";"}, {0x6A, "Num *"}};
  const auto found = names.find(vk);
  return found == names.end() ? std::string() : found->second;
}

// Formatting and parsing share one layout, so a name written by one can be found again by the
// other. The round-trip test depends on this.
std::string format(TShortCut s) { return shortcut::FormatShortCut(s, fakeLayout); }
TShortCut parse(std::string_view t) { return shortcut::ParseShortCut(t, fakeLayout); }

TEST(ShortCutText, FormatsPrefixesInShiftCtrlAltOrderAndTheFixedKeyNames) {
  struct Case {
    TShortCut shortCut;
    const char* text;
  };
  // A shortcut holds the key code in its low byte with the modifier flags above it, so the order
  // of the ORs cannot matter and the prefixes come out in one fixed order. Keypad digits lose
  // their origin: 0x60 with Ctrl reads "Ctrl+0", just as 0x30 with Ctrl would.
  for (const Case c : {Case{kCtrl | kAlt | 0x7B, "Ctrl+Alt+F12"},
                       Case{kAlt | kCtrl | kShift | 0x7B, "Shift+Ctrl+Alt+F12"},
                       Case{kShift | 0x41, "Shift+A"},
                       Case{0x70, "F1"},
                       Case{0x87, "F24"},
                       Case{0x08, "BkSp"},
                       Case{0x09, "Tab"},
                       Case{0x0D, "Enter"},
                       Case{0x1B, "Esc"},
                       Case{0x20, "Space"},
                       Case{0x21, "PgUp"},
                       Case{0x28, "Down"},
                       Case{0x2D, "Ins"},
                       Case{0x2E, "Del"},
                       Case{0x30, "0"},
                       Case{0x5A, "Z"},
                       Case{kCtrl | 0x60, "Ctrl+0"},
                       Case{0x69, "9"},
                       Case{kAlt | 0x13, "Alt+Pause"},
                       Case{0xBA, ";"}}) {
    // Hex output makes a failing value readable against the table, which is written in hex.
    EXPECT_EQ(format(c.shortCut), c.text) << std::hex << c.shortCut;
  }
}

TEST(ShortCutText, NoShortcutOrANamelessKeyIsEmptyModifiersIncluded) {
  EXPECT_EQ(format(0), "");
  // Modifiers without a key give no text at all, not a dangling "Ctrl+Alt+".
  EXPECT_EQ(format(kCtrl | kAlt), "");
  EXPECT_EQ(format(kCtrl | 0xFF), "") << "a key the layout cannot name";
}

TEST(ShortCutText, ParsesModifiersInAnyOrderCaseAndRepetitionAndTheCaret) {
  struct Case {
    const char* text;
    TShortCut shortCut;
  };
  // A modifier is a flag that is set, not a number that is added, so naming Ctrl twice gives the
  // same value as naming it once. The caret counts as Ctrl, may repeat, and may follow another
  // prefix. "alt+pause" and ";" are resolved through the layout names.
  for (const Case c :
       {Case{"Ctrl+Alt+F12", kCtrl | kAlt | 0x7B}, Case{"Alt+Ctrl+F12", kCtrl | kAlt | 0x7B},
        Case{"Ctrl+Ctrl+Alt+F12", kCtrl | kAlt | 0x7B}, Case{"ctrl+alt+f12", kCtrl | kAlt | 0x7B},
        Case{"SHIFT+ctrl+ALT+f12", kShift | kCtrl | kAlt | 0x7B}, Case{"^F5", kCtrl | 0x74}, Case{"^^f5", kCtrl | 0x74},
        Case{"Shift+^a", kShift | kCtrl | 0x41}, Case{"F1", 0x70}, Case{"f24", 0x87}, Case{"pgdn", 0x22},
        Case{"5", 0x35}, Case{"alt+pause", kAlt | 0x13}, Case{";", 0xBA}}) {
    EXPECT_EQ(parse(c.text), c.shortCut) << c.text;
  }
}

TEST(ShortCutText, NoneEmptyAndJunkReadAsNoShortcut) {
  // The whole text must match: spaces are not trimmed, F24 is the last function key, and modifiers
  // with no key after them give 0 instead of the bare flags. "Num 5" fails because the layout
  // above names "Num *" but no such digit key.
  for (const char* text : {"None", "", "Ctrl+", "Ctrl+Alt+", "F25", "Ctrl+Alt+F12 ", " F1", "Ctrl-F1", "Windows+A",
                           "Ctrl+AltF12", "Num 5"})
    EXPECT_EQ(parse(text), 0) << '"' << text << '"';
}

TEST(ShortCutText, KeypadDigitsComeBackAsMainRowDigitsAndEveryNamedKeyRoundTrips) {
  // Keypad 5 (0x65) is written "Ctrl+5", and that text reads back as the main-row 5 (0x35).
  EXPECT_EQ(parse(format(kCtrl | 0x65)), kCtrl | 0x35);
  // The counter is wider than a byte on purpose: an 8-bit one would wrap from 0xFF to 0 and the
  // loop would not end.
  for (unsigned vk = 0x08; vk <= 0xFF; ++vk) {
    // Keypad digits share their text with the main row, and nameless keys format to nothing, so
    // neither can come back as the same value.
    if ((vk >= 0x60 && vk <= 0x69) || format(static_cast<TShortCut>(vk)).empty()) continue;
    const auto s = static_cast<TShortCut>(vk | kShift | kAlt);
    EXPECT_EQ(parse(format(s)), s) << format(s);
  }
}

TEST(ShortCutMapping, RegistrationFlagsAndTheHotKeyFieldsValue) {
  // These are the values RegisterHotKey expects: Alt 1, Ctrl 2, Shift 4. The hot-key field below
  // gives Shift 1 and Alt 4 instead, so the two sets must not be mixed.
  EXPECT_EQ(shortcut::registrationModifiers(kShift), 4u);
  EXPECT_EQ(shortcut::registrationModifiers(kCtrl), 2u);
  EXPECT_EQ(shortcut::registrationModifiers(kAlt), 1u);
  EXPECT_EQ(shortcut::registrationModifiers(kShift | kCtrl | kAlt | 0x7B), 7u);
  // 0x1FFF sets every bit below the modifier flags, so none of the lower bits may leak into the
  // result.
  EXPECT_EQ(shortcut::registrationModifiers(0x1FFF), 0u);

  // Field flags: Shift 1, Ctrl 2, Alt 4, extended 8 (dropped).
  EXPECT_EQ(shortcut::fromFieldValue(0x067B), kCtrl | kAlt | 0x7B);
  // The high byte 0x0E is 8 + 4 + 2: extended, Alt and Ctrl. Only the last two survive.
  EXPECT_EQ(shortcut::fromFieldValue(0x0E7B), kCtrl | kAlt | 0x7B) << "the extended-key flag is dropped";
  EXPECT_EQ(shortcut::fromFieldValue(0x0141), kShift | 0x41);
  EXPECT_EQ(shortcut::toFieldValue(kShift | kCtrl | 0x7B), 0x037B);
  EXPECT_EQ(shortcut::toFieldValue(0), 0);
}

TEST(ShortcutList, TheDateTheShortcutsNoneForTheUnassignedAndTheFreeKeyLast) {
  // The six shortcuts are matched to their actions by position, so an unassigned one stays in the
  // list as an empty string. The free key is a separate argument.
  const auto lines =
      shortcutlist::lines("24/05/2025", "14:03:09", {"Ctrl+Alt+F12", "", "Shift+F3", "", "Ctrl+Alt+W", ""}, "Alt");
  // Four heading lines, then each shortcut followed by a spacer, then the free key without one: 4
  // + 6 * 2 + 1 = 17 lines. Spacers hold one space instead of being empty, which matters to the
  // line printer, where a written space and an empty line advance by different heights.
  const std::vector<std::string> expected{" ",
                                          "Zentaro - ShortCuts    ( 24/05/2025 14:03:09 )",
                                          std::string(56, '_'),
                                          " ",
                                          "  Ctrl+Alt+F12 : Lock / Unlock Cursor ",
                                          " ",
                                          "  None : Lock User Defined Area ",
                                          " ",
                                          "  Shift+F3 : Lock Monitor 1 Area ",
                                          " ",
                                          "  None : Lock Monitor 2 Area ",
                                          " ",
                                          "  Ctrl+Alt+W : Lock Window In Front ",
                                          " ",
                                          "  None : Lock Monitor Under Pointer ",
                                          " ",
                                          "  Alt : Move freely while held "};
  EXPECT_EQ(lines, expected);
}

// Every character 10 pixels wide and 20 high; records what is drawn where.
class FakePage : public lineprinter::Device {
 public:
  struct Drawn {
    int x, y;
    std::string text;
    int page;
    bool operator==(const Drawn&) const = default;
  };
  // The width is counted in bytes, so a two-byte letter measures 20.
  int textWidth(std::string_view t) override { return 10 * static_cast<int>(t.size()); }
  int textHeight(std::string_view) override { return 20; }
  // Differs from the text height plus two (22), so a test can tell which of the two heights a line
  // used.
  int charHeight() override { return 17; }
  bool drawText(int x, int y, std::string_view t) override {
    // Counts down to one failure: with 1, the first draw succeeds and the second fails. The
    // default of -1 starts below zero, so the tests that leave it alone see no failure.
    if (failAfter-- == 0) return false;
    drawn.push_back({x, y, std::string(t), page});
    return true;
  }
  bool newPage() override {
    ++page;
    return true;
  }
  std::vector<Drawn> drawn;
  int page = 1;
  int failAfter = -1;
};

TEST(LinePrinter, CutsAtThePageWidthAndGoesOnOnTheNextLine) {
  FakePage page;
  // A width of 95 holds nine characters of 10, so 21 letters split into 9, 9 and 3.
  lineprinter::LinePrinter out(page, 95, 1000);
  ASSERT_TRUE(out.write("abcdefghijklmnopqrstu"));
  ASSERT_TRUE(out.lineEnd());
  ASSERT_TRUE(out.write("xy"));
  ASSERT_TRUE(out.write("z"));
  // Lines are 22 apart. "z" lands at x = 20 because a second write without a line end continues
  // after "xy".
  const std::vector<FakePage::Drawn> expected{
      {0, 0, "abcdefghi", 1}, {0, 22, "jklmnopqr", 1}, {0, 44, "stu", 1}, {0, 66, "xy", 1}, {20, 66, "z", 1}};
  EXPECT_EQ(page.drawn, expected);
}

// Ten two-byte letters ("Ж") measure 20 pixels each on the fake page: a cut
// by bytes would split the fifth letter in two.
TEST(LinePrinter, CutsOnlyBetweenCharacters) {
  FakePage page;
  lineprinter::LinePrinter out(page, 95, 1000);
  std::string letters;
  for (int i = 0; i < 6; ++i) letters += "\xD0\x96";
  ASSERT_TRUE(out.write(letters));
  ASSERT_EQ(page.drawn.size(), 2u);
  // Four letters take 80 of the 95 pixels and a fifth would need 100, so the cut falls after 8
  // bytes. Nine bytes would measure 90 and fit, but would end inside the fifth letter.
  EXPECT_EQ(page.drawn[0].text, letters.substr(0, 8));
  EXPECT_EQ(page.drawn[1].text, letters.substr(8));
}

TEST(LinePrinter, LineHeightIsTextPlusTwoOrTheCharHeightForAnEmptyLine) {
  FakePage page;
  lineprinter::LinePrinter out(page, 1000, 1000);
  out.write(" ");
  out.lineEnd();
  // The written space makes this a text line: 20 + 2. The next line end has nothing written before
  // it and adds 17.
  EXPECT_EQ(out.y(), 22);
  out.lineEnd();
  EXPECT_EQ(out.y(), 22 + 17);
  EXPECT_EQ(out.x(), 0);
}

TEST(LinePrinter, StartsANewPageWhenTheNextLineWouldNotFit) {
  FakePage page;
  // Lines of 22: after the fourth, y = 88 > 130 - 2 * 22.
  lineprinter::LinePrinter out(page, 1000, 130);
  for (int i = 0; i < 5; ++i) {
    out.write("line");
    out.lineEnd();
  }
  ASSERT_EQ(page.drawn.size(), 5u);
  EXPECT_EQ(page.drawn[3], (FakePage::Drawn{0, 66, "line", 1}));
  EXPECT_EQ(page.drawn[4], (FakePage::Drawn{0, 0, "line", 2}));
  EXPECT_EQ(out.pages(), 2);

  FakePage blank;
  lineprinter::LinePrinter empty(blank, 1000, 40);
  empty.lineEnd();
  empty.lineEnd();
  EXPECT_EQ(empty.pages(), 1) << "an empty line reserves nothing: 34 is not past 40";
  // The third empty line takes y from 34 to 51, past 40, and so starts the second page.
  empty.lineEnd();
  EXPECT_EQ(empty.pages(), 2);
}

TEST(LinePrinter, AnOutputFailureIsReportedAndAPageTooNarrowStillEnds) {
  FakePage page;
  page.failAfter = 1;
  lineprinter::LinePrinter out(page, 1000, 1000);
  EXPECT_TRUE(out.write("one"));
  EXPECT_FALSE(out.write("two"));

  FakePage narrow;
  // One character needs 10 pixels and the page has 5. A cut that insisted on fitting would take
  // nothing and make no progress, so at least one character goes on each line.
  lineprinter::LinePrinter tight(narrow, 5, 1000);
  EXPECT_TRUE(tight.write("abc"));
  EXPECT_EQ(narrow.drawn.size(), 3u) << "one character per line when not even one fits";
}

}  // namespace
