/*
 * Hands the rectangle's edges to the caller's ini object as they stand, neither ordered nor
 * clamped.
 */
#include "app/MainSettings.h"

void writeUserRect(ui::IniFile& ini, const TUserRect& rect) {
  ini.writeInteger("Xy", "x1", rect.x1);
  ini.writeInteger("Xy", "x2", rect.x2);
  ini.writeInteger("Xy", "y1", rect.y1);
  ini.writeInteger("Xy", "y2", rect.y2);
}
