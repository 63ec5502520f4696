// The conversions between the program's UTF-8 text and the system's UTF-16,
// and the character counts the program's limits are stated in.

#include <gtest/gtest.h>

#include <string>

#include "picker/PickerLogic.h"
#include "ui/Unicode.h"

namespace {

// Spelled as UTF-8 bytes, so the expected text does not depend on how the compiler reads the
// source file.
const std::string kCyrillic = "\xD0\x9F\xD1\x80\xD0\xB8";  // "При"
const std::string kChinese = "\xE4\xB8\xAD\xE6\x96\x87";   // two characters
const std::string kLock = "\xF0\x9F\x94\x92";              // outside the basic plane

TEST(Unicode, RoundTripsEveryPlaneAndCountsUtf16Units) {
  struct Case {
    std::string text;
    std::u16string units;
  };
  const Case cases[] = {
      {"", u""},
      {"Zentaro", u"Zentaro"},
      {kCyrillic, u"\u041F\u0440\u0438"},
      {kChinese, u"\u4E2D\u6587"},
      {kLock, u"\U0001F512"},
      {"a" + kCyrillic + kChinese + kLock + "z", u"a\u041F\u0440\u0438\u4E2D\u6587\U0001F512z"},
  };
  // Lengths are in UTF-16 units, not characters or bytes: the lock sign is four bytes and counts
  // as 2, so the mixed text has 1 + 3 + 2 + 2 + 1 = 9 units.
  for (const Case& c : cases) {
    EXPECT_EQ(ui::toUtf16(c.text), c.units) << c.text;
    EXPECT_EQ(ui::toUtf8(c.units), c.text) << c.text;
    EXPECT_EQ(ui::utf16Length(c.text), c.units.size()) << c.text;
  }
}

TEST(Unicode, BrokenTextBecomesReplacementCharactersAndNeverReadsPastItsEnd) {
  const std::string replacement = "\xEF\xBF\xBD";
  // Only the broken unit is replaced; the letters around it survive.
  EXPECT_EQ(ui::toUtf8(u"a\xD800z"), "a" + replacement + "z") << "a lone high surrogate";
  EXPECT_EQ(ui::toUtf8(u"a\xDC00"), "a" + replacement) << "a lone low surrogate";
  EXPECT_EQ(ui::toUtf8(u"\xD83D"), replacement) << "a pair cut at the end";
  EXPECT_EQ(ui::toUtf16("a\xFFz"), u"a\uFFFDz");
  // From here on each rejected byte gives its own replacement character, so two bytes become two
  // and three become three.
  EXPECT_EQ(ui::toUtf16("\xC0\xAF"), u"\uFFFD\uFFFD") << "an overlong slash";
  EXPECT_EQ(ui::toUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD") << "an encoded surrogate";
  EXPECT_EQ(ui::toUtf16("\xE4\xB8"), u"\uFFFD\uFFFD") << "a sequence cut at the end";
}

TEST(Unicode, PrefixEndsAtAWholeCharacter) {
  EXPECT_EQ(ui::utf16Prefix("abc", 2), "ab");
  // The limit counts UTF-16 units while the cut is made in UTF-8: one unit here keeps three bytes.
  EXPECT_EQ(ui::utf16Prefix(kChinese, 1), "\xE4\xB8\xAD");
  // The text has three units. A limit of 2 falls inside the pair, so the whole sign is dropped and
  // the result is shorter than the limit allows.
  EXPECT_EQ(ui::utf16Prefix("a" + kLock, 2), "a") << "never half of a surrogate pair";
  EXPECT_EQ(ui::utf16Prefix("a" + kLock, 3), "a" + kLock);
  EXPECT_TRUE(ui::isAscii("Ctrl+Alt+F12"));
  EXPECT_FALSE(ui::isAscii("Ctrl+Alt+" + kCyrillic));
}

TEST(Unicode, TitleRowsUpperCaseAsciiOnlyAndCountCharacters) {
  EXPECT_EQ(picker::titleCaption("caf\xC3\xA9 " + kCyrillic + " chat " + kLock),
            " CAF\xC3\xA9 " + kCyrillic + " CHAT " + kLock)
      << "letters outside ASCII keep their case";
  std::string fortyFive;
  for (int i = 0; i < 45; ++i) fortyFive += "\xD0\x96";  // 90 bytes, 45 characters
  // The boundary lies between 45 and 46 characters. Two-byte letters show that characters are
  // counted, since 45 of them already make 90 bytes.
  EXPECT_FALSE(picker::titleLeftAligned(fortyFive));
  EXPECT_TRUE(picker::titleLeftAligned(fortyFive + "x"));
}

// Key names, section names and paths: ASCII letters match in either case,
// every other character only as itself.
TEST(Unicode, EqualIgnoringAsciiCaseFoldsOnlyAsciiLetters) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  // "[" and "{", like "@" and "`", differ by 0x20 exactly as a capital differs from its small
  // letter, so folding by that bit without checking for a letter would wrongly match them. The
  // last bytes of the two umlauts differ by 0x20 too.
  for (const Case c : {Case{"Config", "CONFIG", true}, Case{"c:\\Games\\X.EXE", "C:\\games\\x.exe", true},
                       Case{"", "", true}, Case{"start", "start=", false}, Case{"[", "{", false},
                       Case{"\xC3\x84", "\xC3\xA4", false},  // A and a with umlaut stay apart
                       Case{"@", "`", false}})
    EXPECT_EQ(ui::equalIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

}  // namespace
