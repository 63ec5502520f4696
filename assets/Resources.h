#pragma once
// Resource ids shared by the resource script and the code.

#define IDI_ZENTARO 1
// The tray icon while the lock is on.
#define IDI_ZENTARO_LOCKED 2
