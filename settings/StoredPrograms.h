#pragma once
// The list of programs as the main settings file keeps it: one section per
// row, [Program1] to [ProgramN] in the list's order, each with the
// program's path, its lock word, "on=0" when turned off, "client=1" for a
// window held inside its frame, and a drawn area's edges as [Xy] holds
// them. Files of earlier versions have no such
// section, and those versions never read one. Text in, text out.

#include <string>
#include <vector>

#include "lock/ProgramList.h"
#include "settings/StoredChoice.h"
#include "ui/IniText.h"

namespace settings {

// The rows in the order of their sections' numbers, each understood or
// marked with why not. `same` tells two paths of one program apart from
// two programs.
std::vector<lock::ProgramRow> readProgramRows(const ui::IniDocument& file, ScreenSize primary,
                                              const lock::SameProgram& same);
// "Only listed programs".
bool readListOnly(const ui::IniDocument& file);

// Replaces every row section with `rows`, numbered afresh; none at all for
// an empty list. A row not understood goes back as its section was read.
void writeProgramRows(ui::IniDocument& file, const std::vector<lock::ProgramRow>& rows);
void writeListOnly(ui::IniDocument& file, bool on);

// One line per row not understood, "[Program3] unknown lock: fast", for the
// report at start-up; empty when every row is understood.
std::string rowProblemsText(const std::vector<lock::ProgramRow>& rows);

}  // namespace settings
