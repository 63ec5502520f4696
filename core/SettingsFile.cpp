/*
 * Joins folder and file name directly, as AppFolder ends in a backslash.
 */
#include "core/SettingsFile.h"

#include "core/AppFolder.h"

namespace settingsfile {

std::string mainPath() { return AppFolder() + kMainFile; }
std::string noticePath() { return AppFolder() + kNoticeFile; }

}  // namespace settingsfile
