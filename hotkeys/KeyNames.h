#pragma once
// Shortcut texts in the names of the current keyboard layout, as the
// settings file and the printed list use them.

#include <cstdint>
#include <string>

#include "hotkeys/ShortCut.h"

std::string layoutKeyName(std::uint8_t virtualKey);
std::string FormatShortCut(TShortCut shortCut);
TShortCut ParseShortCut(const std::string& text);
