#include "core/SettingsFile.h"

#include "core/AppFolder.h"

namespace settingsfile {

std::string mainPath() { return AppFolder() + kMainFile; }
std::string noticePath() { return AppFolder() + kNoticeFile; }

void writeUserRect(ui::IniFile& ini, const UserRect& rect) {
  ini.writeInteger(kXy, kX1, rect.x1);
  ini.writeInteger(kXy, kX2, rect.x2);
  ini.writeInteger(kXy, kY1, rect.y1);
  ini.writeInteger(kXy, kY2, rect.y2);
}

void writeSwitch(ui::IniFile& ini, const char* key, bool on) {
  if (on || ini.valueExists(kConfig, key)) ini.writeInteger(kConfig, key, on ? 1 : 0);
}

}  // namespace settingsfile
