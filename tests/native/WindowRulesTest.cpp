// The rules by which the picker lists windows and the lock finds a
// remembered program's windows again: sizes first, then titles and classes,
// an untitled window judged as "Empty".

#include <gtest/gtest.h>

#include <initializer_list>

#include "lock/WindowRules.h"

namespace {

TEST(WindowRules, EachRuleInItsOrder) {
  struct Case {
    const char* title;
    const char* className;
    int width;
    int height;
    int rule;
  };
  for (const Case c : std::initializer_list<Case>{
           {"Notes", "Notepad", 19, 200, 1},
           {"Zentaro", "X", 19, 19, 1},  // size rules come first
           {"Notes", "Notepad", 200, 19, 2},
           {"Notes", "Notepad", 20, 20, 0},
           {"Notes", "Notepad", -5, 200, 1},  // a window with its edges crossed
           {"Zentaro", "TFselectWindow", 128, 120, 3},
           {"Halvane-Zentaro", "X", 128, 120, 4},
           {"   zentaro", "X", 128, 120, 5},
           {"My zEnTaRo notes", "X", 128, 120, 5},
           {"ZENTARO", "X", 128, 120, 5},
           {"Z\xC3\xA9ntaro", "X", 128, 120, 0},  // a non-ASCII look-alike of the name
           {"Zent\xC3\xA1ro", "X", 128, 120, 0},
           {"Ravelin - Display", "X", 128, 120, 6},
           {"ravelin - display", "X", 128, 120, 0},
           {"Start", "Button", 128, 120, 7},
           {"start", "Button", 128, 120, 0},
           {"Start menu", "Button", 128, 120, 0},
           {"StartForm", "X", 128, 120, 8},
           {"Preview-105202", "X", 128, 120, 9},
           {"Empty", "Shell_TrayWnd", 128, 120, 10},
           {"", "Shell_TrayWnd", 128, 120, 10},  // untitled, judged as "Empty"
           {"Empty", "Notepad", 128, 120, 0},
           {"", "Notepad", 128, 120, 0},  // an untitled window is listed
           {"", "", 128, 120, 0},
           {"", "Notepad", 19, 120, 1},
           {"Taskbar", "Shell_TrayWnd", 128, 120, 0},
           {"Empty", "shell_traywnd", 128, 120, 0},
           {"Program Manager", "Progman", 128, 120, 0},
       })
    EXPECT_EQ(lock::listingRule(c.title, c.className, c.width, c.height), c.rule)
        << '"' << c.title << "\" / " << c.className << " " << c.width << "x" << c.height;
}

TEST(WindowRules, AnEmptyTextReadsAsEmptyAndAnyOtherAsItIs) {
  EXPECT_EQ(lock::textOrEmpty(""), "Empty");
  EXPECT_EQ(lock::textOrEmpty(" "), " ");
  EXPECT_EQ(lock::textOrEmpty("Notes"), "Notes");
}

}  // namespace
