// The bytes of a settings file: all-ASCII text byte for byte as before,
// anything else as UTF-16LE behind its mark, and every earlier file read the
// same.

#include <gtest/gtest.h>

#include <string>

#include "ui/SettingsEncoding.h"

namespace {

// Stands in for the system's Western code page: 0xD6 is "Ö".
std::string fromWestern(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) out += c == '\xD6' ? std::string("\xC3\x96") : std::string(1, c);
  return out;
}

TEST(SettingsEncoding, AsciiIsWrittenAsItStandsAndAnythingElseAsMarkedUtf16) {
  const std::string ascii = "[Options]\r\nHotKey1=Ctrl+Alt+F12\r\n\r\n";
  EXPECT_EQ(ui::encodeSettingsText(ascii), ascii);

  const std::string umlaut = "K=Ctrl+Alt+\xC3\x96\r\n";
  const std::string bytes = ui::encodeSettingsText(umlaut);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(bytes.substr(2, 4), std::string("K\0=\0", 4));
  EXPECT_EQ(bytes.size(), 2 + 2 * std::u16string(u"K=Ctrl+Alt+\u00D6\r\n").size());
}

TEST(SettingsEncoding, EveryFileReadsAsItsWriterMeantIt) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
  };
  const std::string text = "K=\xC3\x96 \xE4\xB8\xAD \xF0\x9F\x94\x92\r\n";
  const Case cases[] = {
      {"ASCII", "K=V\r\n", "K=V\r\n"},
      {"our own UTF-16", ui::encodeSettingsText(text), text},
      {"UTF-8 behind its mark", "\xEF\xBB\xBF" + text, text},
      {"an earlier copy's ANSI", "K=Ctrl+Alt+\xD6\r\n", "K=Ctrl+Alt+\xC3\x96\r\n"},
      {"a mark and nothing else", "\xFF\xFE", ""},
      {"an odd last byte", std::string("\xFF\xFEK\0=", 5), "K"},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::decodeSettingsBytes(c.bytes, fromWestern), c.text) << c.what;
}

}  // namespace
