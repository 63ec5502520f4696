#pragma once
// The settings file as text: parsing, lookup and serialisation, free of any
// Windows call so that it builds and is tested natively.
//
// Reading rules, chosen so that a file a user edited by hand never loses data
// when the program saves it again:
//  - Lines may end in CR LF, LF or a lone CR; a UTF-8 byte order mark at the
//    start is skipped (an editor may add one, and it would otherwise hide the
//    first heading and with it the whole first section).
//  - A line whose first non-blank character is '[' and that contains ']' is a
//    heading; the name lies between '[' and the first ']'. A repeated heading
//    is merged into the first section of that name.
//  - Lines starting with ';', blank lines and everything before the first
//    heading are skipped and therefore not written back.
//  - "name=value" splits at the first '=', so values may contain '='.
//  - A line inside a section that holds no '=' is not a key (reads ignore it),
//    but it is written back as it was: it may be a value someone is halfway
//    through typing, and dropping it on the next save would lose it.
//  - Names match without regard to ASCII case; blanks (space, tab) around
//    names and values are ignored. With a repeated key the first one counts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class IniDocument {
 public:
  static IniDocument parse(std::string_view text);

  // CR LF line ends; each section as its heading, its lines, one empty line.
  std::string serialize() const;

  bool sectionExists(std::string_view section) const;
  bool valueExists(std::string_view section, std::string_view key) const;

  // A present value is returned as it is, even when empty.
  std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  // The default unless the value reads as an integer (see parseIniInteger).
  std::int32_t readInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const;

  // Section and key names are the program's own: not empty, no line break, no
  // '=' in a key, no ']' in a section, not starting with ';' or '['. The value
  // is stored as a reload would give it back: line breaks become spaces (the
  // format cannot hold them) and surrounding blanks are dropped.
  void writeString(std::string_view section, std::string_view key, std::string_view value);
  void writeInteger(std::string_view section, std::string_view key, std::int32_t value);
  // Removes the key's line; the section stays, even when it is left empty.
  // False when there was no such key.
  bool deleteKey(std::string_view section, std::string_view key);

  // Section names in the file's order, as first written.
  std::vector<std::string> sectionNames() const;
  // Removes the section with all its lines; false when there was none.
  bool deleteSection(std::string_view section);
  // A section's lines as serialize() writes them, each ending in CR LF, so
  // a section can be carried over to another place untouched.
  std::string sectionBody(std::string_view section) const;
  // The lines of such a body, at the end of `section` (made last if new).
  void appendSectionBody(std::string_view section, std::string_view body);

 private:
  struct Line {
    std::string name;  // for a line without '=', its whole text
    std::string value;
    bool isKey = true;
  };
  struct Section {
    std::string name;
    std::vector<Line> lines;
  };

  const Section* findSection(std::string_view name) const;
  Section* findSection(std::string_view name);
  Section& sectionForWriting(std::string_view name);
  static const Line* findKey(const Section& section, std::string_view key);
  static Line* findKey(Section& section, std::string_view key);
  const Line* findKey(std::string_view section, std::string_view key) const;

  std::vector<Section> sections_;
};

// Decimal with an optional sign, within the range of int32. Hexadecimal after
// "0x", "0X" or "$" (as older readers of these files accepted) is the unsigned
// 32-bit pattern, so 0xFFFFFFFF is -1, as colours and flags are written by hand;
// hexadecimal takes no sign. Anything else, including an empty value, is nullopt.
std::optional<std::int32_t> parseIniInteger(std::string_view text);

}  // namespace ui
