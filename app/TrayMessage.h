#pragma once
// The message the shell sends the tray form for mouse events on its icon;
// other programs (and our tests) post it to play the shell.

#include <windows.h>

inline constexpr UINT kTrayCallbackMessage = WM_USER + 1;
