/*
 * Pins what IniDocument keeps, drops and returns when text is parsed, read, changed and saved, and
 * which texts parseIniInteger takes. Fixed inputs check single rules first; the fuzz fixture then
 * builds random texts and writes, and checks that a saved document reads back the same and saves
 * to the same text. Section and key names match without regard to case, and the spelling met first
 * is the one saved.
 */
#include "ui/IniText.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

namespace ui {
namespace {

// A file as a user might have left it: edited with different editors (LF, CR
// LF, a lone CR, a byte order mark, no final line end), with comments, odd
// case and blanks, a section the program does not know, a repeated heading and
// a line someone was still typing.
constexpr std::string_view kHandEdited =
    "\xEF\xBB\xBF"
    "Orphan=1\r\n"
    "; written by hand\n"
    "[Main]\r\n"
    "  Width =  640 \r\n"
    "\tTitle\t=\tMy = Window\t\n"
    "\n"
    ";Height=480\n"
    "Caption=\r"
    "half typed\r\n"
    "[ Plugins ]\n"
    "Alpha=on\n"
    "[MAIN]\n"
    "Left=10\n"
    "width=999";

// The keys under [MAIN] join [Main], and the second width stays as a line of its own although
// reads see only the first. Each section ends with an empty line, the last one too.
constexpr std::string_view kHandEditedSaved =
    "[Main]\r\n"
    "Width=640\r\n"
    "Title=My = Window\r\n"
    "Caption=\r\n"
    "half typed\r\n"
    "Left=10\r\n"
    "width=999\r\n"
    "\r\n"
    "[Plugins]\r\n"
    "Alpha=on\r\n"
    "\r\n";

TEST(IniDocumentParse, WritesBackKnownAndUnknownDataAndDropsCommentsAndOrphans) {
  EXPECT_EQ(IniDocument::parse(kHandEdited).serialize(), kHandEditedSaved);
}

TEST(IniDocumentParse, ReadsHandEditedFile) {
  const IniDocument ini = IniDocument::parse(kHandEdited);
  EXPECT_EQ(ini.readInteger("main", "WIDTH", 0), 640);  // first of the repeated key
  // Only the first '=' parts key from value; the second stays in the text.
  EXPECT_EQ(ini.readString("Main", "Title", "x"), "My = Window");
  EXPECT_EQ(ini.readInteger("Main", "Left", 0), 10);  // from the repeated heading
  EXPECT_EQ(ini.readString("plugins", "alpha", "off"), "on");
  EXPECT_FALSE(ini.valueExists("Main", "Height"));      // commented out
  EXPECT_FALSE(ini.valueExists("Main", "half typed"));  // no '=': kept, but not a key
  EXPECT_FALSE(ini.sectionExists(""));                  // orphan key has no section
  EXPECT_FALSE(ini.valueExists("", "Orphan"));
}

TEST(IniDocumentParse, EmptyInputsGiveEmptyDocument) {
  // A heading without its closing bracket opens no section, so the A=1 after it is dropped as an
  // orphan, like Key=1.
  for (const std::string_view text : {"", "\r\n\r\n", "\xEF\xBB\xBF", "Key=1\r\n; note\r\n", "[Broken\r\nA=1"}) {
    EXPECT_EQ(IniDocument::parse(text).serialize(), "") << text;
  }
}

// What follows the first closing bracket is ignored, even another bracket. [] is a real section
// with an empty name and is saved, unlike a key before any heading, which belongs to no section.
TEST(IniDocumentParse, HeadingNameEndsAtFirstBracket) {
  const IniDocument ini = IniDocument::parse("[Main] ; trailing note ]\nA=1\n[]\nB=2\n");
  EXPECT_EQ(ini.readInteger("Main", "A", 0), 1);
  EXPECT_EQ(ini.readInteger("", "B", 0), 2);
  EXPECT_EQ(ini.serialize(), "[Main]\r\nA=1\r\n\r\n[]\r\nB=2\r\n\r\n");
}

// What counts is the '=': a key with nothing after it reads as "", while a line without one is no
// key and gives the default.
TEST(IniDocumentRead, PresentEmptyTextIsNotTheDefault) {
  const IniDocument ini = IniDocument::parse("[S]\nEmpty=\nBlank=   \nOnlyName\n[Hollow]\n");
  struct Case {
    std::string_view section, key, expected;
    bool exists;
  };
  for (const Case& c : {Case{"S", "Empty", "", true}, Case{"S", "Blank", "", true},
                        Case{"S", "OnlyName", "dflt", false}, Case{"S", "Missing", "dflt", false},
                        Case{"Hollow", "Empty", "dflt", false}, Case{"Nowhere", "Empty", "dflt", false}}) {
    EXPECT_EQ(ini.readString(c.section, c.key, "dflt"), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(ini.valueExists(c.section, c.key), c.exists) << c.section << "/" << c.key;
  }
  EXPECT_TRUE(ini.sectionExists("hollow"));
  EXPECT_FALSE(ini.sectionExists("Nowhere"));
}

TEST(IniDocumentRead, IntegerFallsBackToDefault) {
  const IniDocument ini = IniDocument::parse("[S]\nGood=42\nBad=4 2\nEmpty=\n");
  EXPECT_EQ(ini.readInteger("S", "Good", -7), 42);
  EXPECT_EQ(ini.readInteger("S", "Bad", -7), -7);
  EXPECT_EQ(ini.readInteger("S", "Empty", -7), -7);
  EXPECT_EQ(ini.readInteger("S", "Missing", -7), -7);
  EXPECT_EQ(ini.readInteger("Missing", "Good", -7), -7);
}

// Decimal text must fit a signed 32-bit number. After 0x or $ the digits are a 32-bit pattern
// instead, so 0xFFFFFFFF is -1 while 2147483648 is refused. Leading zeros do not count towards the
// 32 bits. A sign goes with decimal digits only, and anything left over after the digits refuses
// the whole text.
TEST(IniInteger, ParsesOrRejects) {
  struct Case {
    std::string_view text;
    std::optional<std::int32_t> expected;
  };
  const Case cases[] = {
      {"0", 0},
      {"007", 7},
      {"+5", 5},
      {"-5", -5},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"0x1F", 31},
      {"0XaB", 171},
      {"$ff", 255},
      {"0x7FFFFFFF", INT32_MAX},
      {"0xFFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"0x00000000000010", 16},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"0x100000000", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-5", std::nullopt},
      {"--5", std::nullopt},
      {"12abc", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"0x", std::nullopt},
      {"$", std::nullopt},
      {"0x-1", std::nullopt},
      {"0x+1", std::nullopt},
      {"-0x10", std::nullopt},
      {"0xG", std::nullopt},
      {"ten", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseIniInteger(c.text), c.expected) << '"' << c.text << '"';
}

TEST(IniDocumentWrite, KeepsFirstWriteOrderAndStoredSpelling) {
  IniDocument ini = IniDocument::parse("[Main]\nWidth=1\nUser=x\n[Other]\nZ=9\n");
  ini.writeInteger("MAIN", "width", 800);     // in place, stored spelling kept
  ini.writeString("New", "B", "second key");  // new section goes last
  ini.writeString("main", "Height", "600");   // new key goes last in its section
  ini.writeString("New", "A", "");
  ini.writeInteger("New", "b", -3);  // rewrite does not move the key
  EXPECT_EQ(ini.serialize(),
            "[Main]\r\nWidth=800\r\nUser=x\r\nHeight=600\r\n\r\n"
            "[Other]\r\nZ=9\r\n\r\n"
            "[New]\r\nB=-3\r\nA=\r\n\r\n");
}

// The line Key without '=' is passed over, so the write lands on key=1. KEY=2 comes from the
// repeated [s] heading and stays as it was, behind the value that reads see.
TEST(IniDocumentWrite, ChangesTheKeyThatReadsSee) {
  IniDocument ini = IniDocument::parse("[S]\nKey\nkey=1\n[s]\nKEY=2\n");
  ini.writeInteger("S", "Key", 5);
  EXPECT_EQ(ini.readInteger("S", "KEY", 0), 5);
  EXPECT_EQ(ini.serialize(), "[S]\r\nKey\r\nkey=5\r\nKEY=2\r\n\r\n");
}

// The second deletion returns false because the bare Key line still in the section does not count
// as a key. [T] keeps its own key.
TEST(IniDocumentWrite, DeletesOnlyTheKeyThatReadsSee) {
  IniDocument ini = IniDocument::parse("[S]\nKey\nkey=1\nOther=2\n[T]\nkey=3\n");
  EXPECT_TRUE(ini.deleteKey("s", "KEY"));
  EXPECT_FALSE(ini.valueExists("S", "key"));
  EXPECT_FALSE(ini.deleteKey("S", "key"));
  EXPECT_FALSE(ini.deleteKey("None", "key"));
  EXPECT_EQ(ini.serialize(), "[S]\r\nKey\r\nOther=2\r\n\r\n[T]\r\nkey=3\r\n\r\n");
}

TEST(IniDocumentWrite, StoresWhatAReloadReturns) {
  IniDocument ini;
  // A line end inside a value would start a new line in the file, so each CR or LF becomes a
  // blank: the CR LF pair gives two, the lone CR one, and the one at the end is trimmed away.
  ini.writeString("S", "Multi", "line one\r\nline two\rthree\n");
  ini.writeString("S", "Padded", "  inner  ");
  ini.writeString("S", "Empty", "");
  const IniDocument reloaded = IniDocument::parse(ini.serialize());
  for (const std::string_view key : {"Multi", "Padded", "Empty"}) {
    EXPECT_EQ(ini.readString("S", key, "dflt"), reloaded.readString("S", key, "dflt")) << key;
  }
  EXPECT_EQ(reloaded.readString("S", "Multi", ""), "line one  line two three");
  EXPECT_EQ(reloaded.readString("S", "Padded", ""), "inner");
  EXPECT_TRUE(reloaded.valueExists("S", "Empty"));
}

// --- Fuzzing with fixed seeds: any input parses, and what is saved reads back
// the same and saves again to the very same text.

class IniFuzz : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture for each test, so each starts from this seed. The helpers all
  // draw from it, so adding or moving one draw changes what is generated after it.
  std::mt19937 random_{20240521};

  // bound must be at least 1: with 0, bound - 1 wraps to the largest size_t.
  std::size_t below(std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_); }

  template <typename T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(N)];
  }

  std::string randomBytes() {
    static constexpr char kStructural[] = "[]=; \t\r\nabAB0x$-\xEF\xBB\xBF";
    std::string text(below(300), '\0');
    // About half the texts use only characters from kStructural, as evenly random bytes would
    // seldom form a heading or a key.
    const bool structural = below(2) == 0;
    for (char& c : text) {
      // sizeof counts the closing zero of the literal, so a zero byte is among the picks.
      c = structural ? kStructural[below(sizeof kStructural)] : static_cast<char>(below(256));
    }
    return text;
  }

  std::string randomName() {
    // Several differ in case alone, so that repeated headings and keys turn up often.
    static constexpr std::string_view kNames[] = {"Main", "main", "MAIN", "Window", "x", "Key", "KEY", "a b"};
    std::string name(pick(kNames));
    return name;
  }

  std::string blanks() {
    static constexpr std::string_view kBlankRuns[] = {"", "", " ", "\t", "  \t"};
    return std::string(pick(kBlankRuns));
  }

  std::string lineEnd() {
    static constexpr std::string_view kEnds[] = {"\r\n", "\n", "\r"};
    return std::string(pick(kEnds));
  }

  std::string randomValue() {
    // Some look like syntax, such as [x], ;no and a=b, and have to stay plain text after an '='.
    static constexpr std::string_view kValues[] = {"", "1", "-12", "0x1F", "$ff", "text", "a=b", "[x]", ";no", "  "};
    return std::string(pick(kValues));
  }

  std::string randomDocumentText() {
    std::string text;
    for (std::size_t line = below(40); line > 0; --line) {
      // 4 and 5 both fall to default, so about a third of the lines are key=value.
      switch (below(6)) {
        case 0:
          text += blanks() + "[" + blanks() + randomName() + blanks() + "]" + blanks();
          break;
        case 1:
          text += blanks() + ";" + randomName() + "=" + randomValue();
          break;
        case 2:
          text += blanks() + randomName();
          break;
        case 3:
          text += blanks();
          break;
        default:
          text += blanks() + randomName() + blanks() + "=" + blanks() + randomValue() + blanks();
      }
      text += lineEnd();
    }
    // Half the time the last character goes: a CR LF leaves a lone CR, and a single CR or LF
    // leaves the last line with no end.
    if (below(2) == 0 && !text.empty()) text.pop_back();
    return text;
  }

  void writeRandomly(IniDocument& ini) {
    for (std::size_t i = below(6); i > 0; --i) {
      if (below(2) == 0) {
        ini.writeInteger(randomName(), randomName(), static_cast<std::int32_t>(random_()));
      } else {
        ini.writeString(randomName(), randomName(), randomValue() + lineEnd() + randomValue());
      }
    }
  }

  // Every name the generator uses, so reads cover hits and misses alike.
  static std::vector<std::string> allNames() { return {"Main", "Window", "x", "Key", "a b", "Other"}; }

  static void expectSameReads(const IniDocument& expected, const IniDocument& actual, const std::string& input) {
    // randomName never gives Other, so in documents built from its names that one is a sure miss.
    for (const std::string& section : allNames()) {
      EXPECT_EQ(expected.sectionExists(section), actual.sectionExists(section)) << testing::PrintToString(input);
      for (const std::string& key : allNames()) {
        EXPECT_EQ(expected.readString(section, key, "<none>"), actual.readString(section, key, "<none>"))
            << section << "/" << key << " in " << testing::PrintToString(input);
        EXPECT_EQ(expected.readInteger(section, key, 7777), actual.readInteger(section, key, 7777));
      }
    }
  }

  static void expectStableSave(const IniDocument& ini, const std::string& input) {
    // The first save may differ from the input, since comments and orphans go, so the second save
    // is compared with the first and not with the input.
    const std::string saved = ini.serialize();
    const IniDocument reloaded = IniDocument::parse(saved);
    EXPECT_EQ(reloaded.serialize(), saved) << testing::PrintToString(input);
    expectSameReads(ini, reloaded, input);
  }
};

TEST_F(IniFuzz, RandomBytesSaveStably) {
  for (int round = 0; round < 3000; ++round) {
    const std::string input = randomBytes();
    expectStableSave(IniDocument::parse(input), input);
    // A failed EXPECT does not end the test; without this, one fault could be reported over
    // thousands of rounds.
    if (HasFailure()) return;
  }
}

TEST_F(IniFuzz, RandomDocumentsAndWritesSaveStably) {
  for (int round = 0; round < 3000; ++round) {
    const std::string input = randomDocumentText();
    IniDocument ini = IniDocument::parse(input);
    expectStableSave(ini, input);
    writeRandomly(ini);
    expectStableSave(ini, input);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace ui
