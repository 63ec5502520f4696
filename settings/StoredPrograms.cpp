/*
 * Turns the numbered row sections into ProgramRow values and back. Reading collects the sections
 * by number, parses each one, then marks unusable rows across the whole list; a row with a problem
 * keeps its raw text, word and section name. Writing relies on that text to put such a row back,
 * and the report relies on the word and the name. Rows that are understood drop all three and are
 * written from their fields.
 */
#include "settings/StoredPrograms.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "core/SettingsFile.h"
#include "settings/SettingsLogic.h"
#include "ui/Unicode.h"

namespace settings {

using namespace settingsfile;

namespace {

constexpr std::string_view kRowSection = kProgramSection;

// The row number of a section named "Program<N>" (N from 1, no leading
// zero); nothing for any other section.
std::optional<unsigned> rowNumberOf(std::string_view section) {
  // The bare prefix is refused too, so digits below has at least one character for front().
  if (section.size() <= kRowSection.size() || !ui::equalIgnoringAsciiCase(section.substr(0, kRowSection.size()), kRowSection))
    return std::nullopt;
  const std::string_view digits = section.substr(kRowSection.size());
  // Rules out row 0 as well as a second spelling such as "Program01" for row 1.
  if (digits.front() == '0') return std::nullopt;
  unsigned number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // "Program12x" parses as 12 but stops at the x, and a number too large for unsigned gives an
  // error; neither is a row.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

// The row sections, in the order of their numbers.
std::vector<std::string> rowSections(const ui::IniDocument& file) {
  std::vector<std::pair<unsigned, std::string>> numbered;
  for (std::string& name : file.sectionNames())
    if (const auto number = rowNumberOf(name)) numbered.emplace_back(*number, std::move(name));
  // Sorted as numbers, Program2 comes before Program10; sorted as text it would come after.
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (auto& entry : numbered) names.push_back(std::move(entry.second));
  return names;
}

lock::ProgramRow readRow(const ui::IniDocument& file, const std::string& section, ScreenSize primary) {
  lock::ProgramRow row;
  row.path = file.readString(section, kProgramPath, "");
  // Any number but 0 is on, and so is a missing key, while client below needs an exact 1.
  row.on = file.readInteger(section, kProgramOn, 1) != 0;
  const std::string word = file.readString(section, kProgramLock, "");
  const std::optional<lock::ProgramLock> lock = lock::programLockOf(word);
  // Window only stands in for an unknown word; the empty optional is what marks the row below.
  row.lock = lock.value_or(lock::ProgramLock::window);
  row.client = row.lock == lock::ProgramLock::window && file.readInteger(section, kProgramClient, 0) == 1;
  if (row.lock == lock::ProgramLock::area)
    row.area = {toPosition(file.readInteger(section, kX1, 0)), toPosition(file.readInteger(section, kX2, primary.width)),
                toPosition(file.readInteger(section, kY1, 0)), toPosition(file.readInteger(section, kY2, primary.height))};
  // The path is tested first, so a row with a bad path and an unknown word is reported for its
  // path.
  if (!lock::possibleProgramPath(row.path))
    row.problem = lock::RowProblem::badPath;
  else if (!lock)
    row.problem = lock::RowProblem::unknownLock;
  row.storedWord = word;
  row.storedText = file.sectionBody(section);
  row.storedSection = section;
  return row;
}

std::string sectionOfRow(std::size_t index) { return std::string(kRowSection) + std::to_string(index + 1); }

}  // namespace

std::vector<lock::ProgramRow> readProgramRows(const ui::IniDocument& file, ScreenSize primary,
                                              const lock::SameProgram& same) {
  std::vector<lock::ProgramRow> rows;
  for (const std::string& section : rowSections(file)) rows.push_back(readRow(file, section, primary));
  // Must run before the stored text is cleared: a row marked here still needs it to be written
  // back.
  lock::markUnusableRows(rows, same);
  for (lock::ProgramRow& row : rows) {
    if (!row.understood()) continue;
    row.storedWord.clear();
    row.storedText.clear();
    row.storedSection.clear();
  }
  return rows;
}

bool readListOnly(const ui::IniDocument& file) { return file.readInteger(kConfig, kListOnly, 0) == 1; }

void writeProgramRows(ui::IniDocument& file, const std::vector<lock::ProgramRow>& rows) {
  // Without this, saving 3 rows over 5 would leave Program4 and Program5 to come back at the next
  // read.
  for (const std::string& section : rowSections(file)) file.deleteSection(section);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const lock::ProgramRow& row = rows[i];
    const std::string section = sectionOfRow(i);
    if (!row.understood()) {
      // The number may change: with Program1 and Program7 in the file, the second row goes back as
      // Program2.
      file.appendSectionBody(section, row.storedText);
      continue;
    }
    file.writeString(section, kProgramPath, row.path);
    file.writeString(section, kProgramLock, lock::wordOf(row.lock));
    // Only what differs from readRow's defaults is written, so a missing key reads back as on.
    if (!row.on) file.writeInteger(section, kProgramOn, 0);
    if (row.windowPart() == lock::WindowPart::client) file.writeInteger(section, kProgramClient, 1);
    if (row.lock != lock::ProgramLock::area) continue;
    file.writeInteger(section, kX1, row.area.x1);
    file.writeInteger(section, kX2, row.area.x2);
    file.writeInteger(section, kY1, row.area.y1);
    file.writeInteger(section, kY2, row.area.y2);
  }
}

void writeListOnly(ui::IniDocument& file, bool on) { writeSwitch(file, kListOnly, on); }

std::string rowProblemsText(const std::vector<lock::ProgramRow>& rows) {
  std::string text;
  for (const lock::ProgramRow& row : rows) {
    if (row.understood()) continue;
    text += "[" + row.storedSection + "] " + std::string(lock::describe(row.problem));
    // An unknown lock is shown by its word, other problems by the path, if there is one.
    if (row.problem == lock::RowProblem::unknownLock) text += ": \"" + row.storedWord + "\"";
    if (row.problem != lock::RowProblem::unknownLock && !row.path.empty()) text += ": " + row.path;
    text += "\n";
  }
  return text;
}

}  // namespace settings
