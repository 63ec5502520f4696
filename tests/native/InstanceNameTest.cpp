#include "app/InstanceName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

struct NameCase {
  std::string_view exePath;
  std::string_view mappingName;
};

TEST(MappingName, DropsOnlyBackslashesAndSpaces) {
  constexpr NameCase kCases[] = {
      {"C:\\Tools\\My App\\tool.exe", "C:ToolsMyApptool.exe"},
      {"C:\\Program Files (x86)\\Zentaro\\Zentaro.exe", "C:ProgramFiles(x86)ZentaroZentaro.exe"},
      {"\\\\server\\share\\  two  spaces\\Zentaro.exe", "serversharetwospacesZentaro.exe"},
      // Look-alikes of a separator or a blank stay: tab, slash, no-break
      // space and other bytes of the ANSI code page.
      {"C:/x\ty\xA0z/J\xE9r\xF4me.exe", "C:/x\ty\xA0z/J\xE9r\xF4me.exe"},
      {"", ""},
  };
  for (const NameCase& c : kCases) EXPECT_EQ(mappingNameFor(c.exePath), c.mappingName) << c.exePath;
}

// The final path of an opened file gives every spelling of it one name, and
// the same name a copy launched by that path as the file system stores it
// made before.
TEST(MappingName, TheFinalPathOfEverySpellingGivesTheNameOfThePathAsStored) {
  constexpr NameCase kCases[] = {
      {"\\\\?\\C:\\Tools\\Zentaro.exe", "C:\\Tools\\Zentaro.exe"},
      {"\\\\?\\UNC\\server\\share\\Zentaro.exe", "\\\\server\\share\\Zentaro.exe"},
      {"C:\\Tools\\Zentaro.exe", "C:\\Tools\\Zentaro.exe"},
      {"\\\\server\\share\\Zentaro.exe", "\\\\server\\share\\Zentaro.exe"},
      // Only a leading prefix is the system's.
      {"C:\\\\?\\Zentaro.exe", "C:\\\\?\\Zentaro.exe"},
      {"\\\\?\\", ""},
  };
  for (const NameCase& c : kCases) EXPECT_EQ(withoutLongPathPrefix(c.exePath), c.mappingName) << c.exePath;
  EXPECT_EQ(mappingNameFor(withoutLongPathPrefix("\\\\?\\C:\\Tools\\Zentaro.exe")),
            mappingNameFor("C:\\Tools\\Zentaro.exe"));
}

std::size_t utf16Units(std::string_view utf8) {
  std::size_t units = 0;
  for (const unsigned char c : utf8) units += (c & 0xC0) == 0x80 ? 0 : ((c & 0xF8) == 0xF0 ? 2 : 1);
  return units;
}

// Whether `utf8` ends after a character's last byte.
bool wholeCharacters(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    i += length;
  }
  return i == utf8.size();
}

std::string longPath(std::string_view folderPiece, int depth, std::string_view file = "Zentaro.exe") {
  std::string path = "C:";
  for (int i = 0; i < depth; ++i) path += "\\" + std::string(folderPiece);
  return path + "\\" + std::string(file);
}

struct LongCase {
  const char* situation;
  std::string path;
};

TEST(MappingName, APathTooLongForAnObjectNameGetsAShortUniqueName) {
  const std::string ascii = longPath("folder", 60);
  const LongCase kCases[] = {
      {"ASCII", ascii},
      {"ASCII, another file in the same folder", longPath("folder", 60, "Zentaro2.exe")},
      {"differing only after the kept beginning", ascii.substr(0, ascii.size() - 5) + "X.exe"},
      {"Cyrillic, three UTF-16 units to a piece", longPath("\xD0\xB4\xD0\xB0\xD0\xBD", 90)},
      {"beyond the basic plane, two units to a character", longPath("\xF0\x9F\x90\x8D", 130)},
      {"one character beyond the limit", "C:" + std::string(kMaxMappingName - 1, 'a')},
  };
  std::set<std::string> names;
  for (const LongCase& c : kCases) {
    SCOPED_TRACE(c.situation);
    const std::string name = mappingNameFor(c.path);
    EXPECT_LE(utf16Units(name), kMaxMappingName);
    EXPECT_NE(name.find('|'), std::string::npos) << name;
    EXPECT_EQ(name, mappingNameFor(c.path)) << "the same path gave two names";
    EXPECT_TRUE(names.insert(name).second) << "two paths share the name " << name;
    EXPECT_TRUE(wholeCharacters(name.substr(0, name.find('|')))) << "a character was cut in two";
  }
  // A name exactly at the limit is kept whole, as earlier copies made it.
  const std::string atLimit = "C:" + std::string(kMaxMappingName - 2, 'a');
  EXPECT_EQ(mappingNameFor(atLimit), atLimit);
}

}  // namespace
