#pragma once
// The executable behind a window or a process: for the picker's tiles, the
// settings window's description of the chosen window, and the lock, which
// finds a remembered program's windows by it.

#include <windows.h>

#include <string>

// The executable of the process that owns `window`; empty if it cannot be
// told.
std::string WindowExePath(HWND window);
// The executable of process `processId`; empty if it cannot be opened.
std::string ProcessExePath(DWORD processId);
