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
  choice.program = ini.readString(kConfig, kProgram, "");
  choice.lockToMonitor = ini.readInteger(kConfig, kTargetMonitor, 0) == 1;
  ini.updateFile();
  return choice;
}

void writeStoredChoice(const StoredChoice& choice) {
  ui::IniFile ini(mainPath());
  writeUserRect(ini, choice.edges);
  ini.writeInteger(kConfig, kStart, choice.start);
  writeSwitch(ini, kFront, choice.onlyInFront);
  if (choice.program.empty())
    ini.deleteKey(kConfig, kProgram);
  else
    ini.writeString(kConfig, kProgram, choice.program);
  writeSwitch(ini, kTargetMonitor, choice.lockToMonitor);
  ini.updateFile();
}

}  // namespace settings
