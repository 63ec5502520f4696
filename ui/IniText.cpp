/*
 * Settings text is turned into an ordered list of sections, each holding an ordered list of lines,
 * and back into text. Parsing cuts off a line at a time and files it under the latest heading;
 * serialising walks the same lists in order, so the lines that were kept stay in their places.
 * Lookups scan from the front, which is what makes the first of several equal keys count. Writes
 * and deletions change the lists in memory, and the caller has to save the text from serialize()
 * for them to last. Pointers to sections and lines point into the vectors and hold until the next
 * insertion or removal there.
 */
#include "ui/IniText.h"

#include <charconv>
#include <utility>

#include "ui/Unicode.h"

namespace ui {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// Splits off the next line, accepting CR LF, LF and a lone CR as its end.
std::string_view nextLine(std::string_view& rest) {
  const auto end = rest.find_first_of("\r\n");
  if (end == std::string_view::npos) {
    const std::string_view line = rest;
    rest = {};
    return line;
  }
  const std::string_view line = rest.substr(0, end);
  // The size check comes before the look at the next character, so a CR that ends the text counts
  // as a lone CR. Taking CR LF as one end keeps "a\r\nb" from yielding an empty line between "a"
  // and "b".
  const bool crLf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
  rest.remove_prefix(end + (crLf ? 2 : 1));
  return line;
}

// The section name when `line` (already trimmed) is a heading.
std::optional<std::string_view> headingName(std::string_view line) {
  if (line.empty() || line.front() != '[') return std::nullopt;
  const auto close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // `close` is at least 1 because position 0 holds '[', so the length cannot wrap. For "[ Main ]x"
  // it is 7: six characters are taken and trimmed to "Main", and the "x" is dropped. "[]" gives an
  // empty name, which is still a heading.
  return trim(line.substr(1, close - 1));
}

// What a reload of the saved file would give back for `value`.
std::string storableValue(std::string_view value) {
  // Breaks are replaced before trimming, so those at either end vanish with the blanks. Inside the
  // value each character becomes one space: "a\r\nb\r\n" is stored as "a" and "b" with two spaces
  // between them.
  std::string stored(value);
  for (char& c : stored) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return std::string(trim(stored));
}

template <typename Number>
std::optional<Number> parseWhole(std::string_view digits, int base) {
  Number number{};
  const char* const end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, number, base);
  // from_chars stops at the first character it cannot use, so "12x" would pass as 12 without the
  // comparison with `end`. Empty digits and a number too large for the type come back as an error.
  if (error != std::errc{} || stop != end) return std::nullopt;
  return number;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::int32_t> parseIniInteger(std::string_view text) {
  std::string_view hex;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    hex = text.substr(2);
  } else if (text.starts_with('$')) {
    hex = text.substr(1);
  } else {
    // from_chars takes a '-' but no '+'; a digit must follow either sign.
    const bool plus = text.starts_with('+');
    const std::string_view digits = plus || text.starts_with('-') ? text.substr(1) : text;
    // This check turns away "+-5", which would lose its plus and then be read as -5. A minus stays
    // in the text that is parsed, so -2147483648 is still in range.
    if (digits.empty() || !isDigit(digits.front())) return std::nullopt;
    return parseWhole<std::int32_t>(plus ? digits : text, 10);
  }
  // from_chars never takes a '+', and takes no '-' for an unsigned type.
  const auto pattern = parseWhole<std::uint32_t>(hex, 16);
  if (!pattern) return std::nullopt;
  // The conversion keeps the 32 bits: "$80000000" gives -2147483648.
  return static_cast<std::int32_t>(*pattern);
}

IniDocument IniDocument::parse(std::string_view text) {
  IniDocument document;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // Points into document.sections_, which may move its elements as it grows. It is set anew at
  // each heading, the one place in this loop where a section can be added.
  Section* current = nullptr;
  while (!text.empty()) {
    const std::string_view line = trim(nextLine(text));
    if (line.empty() || line.front() == ';') continue;
    // A line that starts with '[' but has no ']' goes on below as an ordinary line, so "[a=1"
    // inside a section becomes the key "[a".
    if (const auto name = headingName(line)) {
      current = &document.sectionForWriting(*name);
      continue;
    }
    if (!current) continue;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      current->lines.push_back({std::string(line), {}, false});
    } else {
      current->lines.push_back(
          {std::string(trim(line.substr(0, equals))), std::string(trim(line.substr(equals + 1))), true});
    }
  }
  return document;
}

std::string IniDocument::serialize() const {
  std::size_t size = 0;
  for (const Section& section : sections_) {
    // Six covers the brackets, the heading's CR LF and the closing empty line; the three below
    // covers '=' and CR LF. A line without '=' needs one less, so the sum is an upper bound and
    // the appends do not reallocate.
    size += section.name.size() + 6;
    for (const Line& line : section.lines) size += line.name.size() + line.value.size() + 3;
  }
  std::string text;
  text.reserve(size);
  for (const Section& section : sections_) {
    text.append("[").append(section.name).append("]\r\n");
    for (const Line& line : section.lines) {
      text.append(line.name);
      if (line.isKey) text.append("=").append(line.value);
      text.append("\r\n");
    }
    text.append("\r\n");
  }
  return text;
}

bool IniDocument::sectionExists(std::string_view section) const { return findSection(section) != nullptr; }

bool IniDocument::valueExists(std::string_view section, std::string_view key) const {
  return findKey(section, key) != nullptr;
}

std::string IniDocument::readString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
  const Line* line = findKey(section, key);
  return std::string(line ? std::string_view(line->value) : defaultValue);
}

std::int32_t IniDocument::readInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const {
  const Line* line = findKey(section, key);
  if (!line) return defaultValue;
  return parseIniInteger(line->value).value_or(defaultValue);
}

void IniDocument::writeString(std::string_view section, std::string_view key, std::string_view value) {
  Section& target = sectionForWriting(section);
  std::string stored = storableValue(value);
  // An existing key keeps its place and the spelling of its name; a new one goes after the
  // section's last line. Later repeats of the key are left as they are.
  if (Line* existing = findKey(target, key)) {
    existing->value = std::move(stored);
    return;
  }
  target.lines.push_back({std::string(key), std::move(stored), true});
}

void IniDocument::writeInteger(std::string_view section, std::string_view key, std::int32_t value) {
  writeString(section, key, std::to_string(value));
}

bool IniDocument::deleteKey(std::string_view section, std::string_view key) {
  Section* target = findSection(section);
  Line* line = target ? findKey(*target, key) : nullptr;
  if (!line) return false;
  // `line` points into this vector, so its distance from data() is its index. With a repeated key
  // just the first line goes, and the next read finds the second.
  target->lines.erase(target->lines.begin() + (line - target->lines.data()));
  return true;
}

std::vector<std::string> IniDocument::sectionNames() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const Section& section : sections_) names.push_back(section.name);
  return names;
}

bool IniDocument::deleteSection(std::string_view section) {
  const Section* found = findSection(section);
  if (!found) return false;
  sections_.erase(sections_.begin() + (found - sections_.data()));
  return true;
}

std::string IniDocument::sectionBody(std::string_view section) const {
  const Section* found = findSection(section);
  if (!found) return {};
  IniDocument alone;
  alone.sections_.push_back(*found);
  const std::string text = alone.serialize();
  // For section "a" with the line "k=v" the text is "[a]\r\nk=v\r\n\r\n", 12 characters long. The
  // heading ends at 5 and `end` is 10, which leaves "k=v\r\n". An empty section gives 5 for both
  // and so an empty body, the same answer as for a missing section.
  const std::size_t heading = text.find("\r\n") + 2;
  const std::size_t end = text.size() - 2;  // the empty line closing the section
  return text.substr(heading, end - heading);
}

void IniDocument::appendSectionBody(std::string_view section, std::string_view body) {
  // parse() drops lines that come before a heading, so the body gets a temporary one, whose name
  // is not used further.
  IniDocument parsed = parse("[x]\r\n" + std::string(body));
  Section& target = sectionForWriting(section);
  if (parsed.sections_.empty()) return;
  // Lines are added without a search for equal keys. A key that `section` already had stays ahead
  // of the added one, so reads still return its old value.
  for (Line& line : parsed.sections_.front().lines) target.lines.push_back(std::move(line));
}

const IniDocument::Section* IniDocument::findSection(std::string_view name) const {
  for (const Section& section : sections_) {
    if (ui::equalIgnoringAsciiCase(section.name, name)) return &section;
  }
  return nullptr;
}

IniDocument::Section* IniDocument::findSection(std::string_view name) {
  return const_cast<Section*>(std::as_const(*this).findSection(name));
}

IniDocument::Section& IniDocument::sectionForWriting(std::string_view name) {
  if (Section* existing = findSection(name)) return *existing;
  // Adding a section can move the others, so a Section or Line pointer taken before this call must
  // not be used after it.
  return sections_.emplace_back(Section{std::string(name), {}});
}

const IniDocument::Line* IniDocument::findKey(const Section& section, std::string_view key) {
  for (const Line& line : section.lines) {
    // Without the isKey test, a line that holds just "name" would be found as the key "name" with
    // an empty value.
    if (line.isKey && ui::equalIgnoringAsciiCase(line.name, key)) return &line;
  }
  return nullptr;
}

IniDocument::Line* IniDocument::findKey(Section& section, std::string_view key) {
  return const_cast<Line*>(findKey(std::as_const(section), key));
}

const IniDocument::Line* IniDocument::findKey(std::string_view section, std::string_view key) const {
  const Section* found = findSection(section);
  return found ? findKey(*found, key) : nullptr;
}

}  // namespace ui
