#include "settings/SettingsStore.h"

#include "core/SettingsFile.h"
#include "ui/IniFile.h"
#include "ui/Screen.h"

namespace settings {

using namespace settingsfile;

StoredChoice readStoredChoice() {
  ui::IniFile ini(mainPath());
  StoredChoice choice;
  choice.edges = {ini.readInteger(kXy, kX1, 0), ini.readInteger(kXy, kX2, ui::primaryScreenWidth()),
                  ini.readInteger(kXy, kY1, 0), ini.readInteger(kXy, kY2, ui::primaryScreenHeight())};
  choice.onlyInFront = ini.readInteger(kConfig, kFront, 0) == 1;
  choice.start = ini.readInteger(kConfig, kStart, kStartDefault);
  ini.updateFile();
  return choice;
}

void writeStoredChoice(const UserRect& edges, int32_t start, bool onlyInFront) {
  ui::IniFile ini(mainPath());
  writeUserRect(ini, edges);
  ini.writeInteger(kConfig, kStart, start);
  if (onlyInFront || ini.valueExists(kConfig, kFront)) ini.writeInteger(kConfig, kFront, onlyInFront ? 1 : 0);
  ini.updateFile();
}

}  // namespace settings
