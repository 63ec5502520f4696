#pragma once
// The keys of "Zentaro.cfg" that more than one window writes.

#include "app/LockState.h"
#include "ui/IniFile.h"

// Section Xy: the user rectangle's four edges.
void writeUserRect(ui::IniFile& ini, const TUserRect& rect);
