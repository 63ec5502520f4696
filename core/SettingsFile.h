#pragma once
// The two settings files beside the executable: their names, sections, keys
// and defaults, in one place for every window that reads or writes them.

#include <array>
#include <string>

#include "hotkeys/ShortCut.h"
#include "lock/LockModes.h"

namespace settingsfile {

inline constexpr char kMainFile[] = "Zentaro.cfg";
inline constexpr char kNoticeFile[] = "Zentaroag.cfg";

// "Zentaro.cfg", section Xy: the user rectangle's edges.
inline constexpr char kXy[] = "Xy";
inline constexpr char kX1[] = "x1";
inline constexpr char kX2[] = "x2";
inline constexpr char kY1[] = "y1";
inline constexpr char kY2[] = "y2";

// "Zentaro.cfg", section Config.
inline constexpr char kConfig[] = "Config";
inline constexpr char kStart[] = "start";  // the mode chosen at the last save
inline constexpr int kStartDefault = lock::kModeMonitor1;
inline constexpr char kLoad[] = "load";    // whether the Run value was there
inline constexpr char kFront[] = "front";  // "Only while it is in front"
// "Remember the program": the executable whose windows the window lock
// holds; absent or empty when none is remembered.
inline constexpr char kProgram[] = "program";
inline constexpr char kTargetMonitor[] = "targetmonitor";  // "Lock to its monitor"
inline constexpr char kClientArea[] = "clientarea";        // "Inside the window only"
inline constexpr char kLockAtStart[] = "lockatstart";      // "Lock at start-up"
inline constexpr char kListOnly[] = "listonly";            // "Only listed programs"
// The second box's monitor when it is monitor 3 or later; `start` stays 2,
// so a copy that knows two monitors reads it as monitor 2.
inline constexpr char kMonitor[] = "monitor";
// The chosen monitor's screen, as the system names it, so the lock finds
// the same screen when the monitors are numbered anew.
inline constexpr char kMonitorId[] = "monitorid";

// "Zentaro.cfg", sections Program1 to ProgramN: the list of programs.
inline constexpr char kProgramSection[] = "Program";
inline constexpr char kProgramPath[] = "path";
inline constexpr char kProgramLock[] = "lock";
inline constexpr char kProgramOn[] = "on";  // 0 for a row turned off; absent means on
// 1 for a row held to its window's client area; absent means the frame.
inline constexpr char kProgramClient[] = "client";

// "Zentaro.cfg", section Options: one shortcut per hot key action. A file
// written before the last two actions existed lacks their keys: they read
// as no shortcut.
inline constexpr char kOptions[] = "Options";
inline constexpr std::array<const char*, shortcut::kActionCount> kHotKeys = {"HotKey1", "HotKey2", "HotKey3",
                                                                             "HotKey4", "HotKey5", "HotKey6"};
inline constexpr std::array<const char*, shortcut::kActionCount> kHotKeyDefaults = {"Ctrl+Alt+F12", "None", "None",
                                                                                    "None",         "None", "None"};
// "Move freely while held": "Ctrl", "Shift" or "Alt"; absent means none.
inline constexpr char kFreeKey[] = "FreeKey";

// "Zentaroag.cfg", section Options: the first-run notice's "Don't show again".
inline constexpr char kDontShowAgain[] = "optIkonAgain";

// Full paths of the two files.
std::string mainPath();
std::string noticePath();

}  // namespace settingsfile
