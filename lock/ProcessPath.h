#pragma once
// The executable behind a window or a process: for the picker's tiles, the
// settings window's description of the chosen window, and the lock, which
// finds a remembered program's windows by it.
//
// An app of the Store shows in a frame: the top-level window belongs to the
// system's frame host, and the app's own process owns only the content
// inside it. Such a frame answers for the app it shows, so the user picks,
// remembers and lists the app, not the frame host that every such app
// shares.

#include <windows.h>

#include <string>

// The class of a frame host's top-level window, and of the content window
// an app puts into it.
inline constexpr wchar_t kFrameHostClass[] = L"ApplicationFrameWindow";
inline constexpr wchar_t kHostedContentClass[] = L"Windows.UI.Core.CoreWindow";

// The process of the app `window` shows when it is a frame host's window
// holding another process's content; 0 for any other window, and for a
// frame whose content has not arrived (or has left it).
DWORD hostedAppProcess(HWND window);
// The process whose program `window` shows: the hosted app's for a frame,
// else the window's own; 0 when the window is gone.
DWORD programProcessOf(HWND window);
// The executable of the program `window` shows (programProcessOf); empty if
// it cannot be told.
std::string WindowExePath(HWND window);
// The executable of process `processId`; empty if it cannot be opened.
std::string ProcessExePath(DWORD processId);
