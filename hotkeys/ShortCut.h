#pragma once
// Shortcuts as the settings file and the printed list write them: the 16-bit
// shortcut word, its text form, and its mappings to the system's hot key
// registration flags and to the hot key entry control's value.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

using TShortCut = std::uint16_t;

namespace shortcut {

inline constexpr TShortCut kShift = 0x2000;
inline constexpr TShortCut kCtrl = 0x4000;
inline constexpr TShortCut kAlt = 0x8000;
inline constexpr TShortCut kKeyField = 0x1FFF;

// How many hot key actions there are: the shortcuts dialog's rows, the
// settings file's keys HotKey1 to HotKey6 and the printed list's lines.
inline constexpr std::size_t kActionCount = 6;

// The keyboard layout's name of a virtual key, for the keys the fixed table
// does not name; empty when the key has none.
using LayoutKeyName = std::function<std::string(std::uint8_t virtualKey)>;

// The name of a virtual key: the fixed table first (keypad digits share the
// main row's names), else the layout's.
std::string keyName(std::uint8_t virtualKey, const LayoutKeyName& layoutName);

// "Shift+Ctrl+Alt+F12" style; empty for no shortcut or a key without a name.
std::string FormatShortCut(TShortCut shortCut, const LayoutKeyName& layoutName);

// The reverse of FormatShortCut, forgiving in case and modifier order and
// accepting "^" for Ctrl; 0 for anything that names no key.
TShortCut ParseShortCut(std::string_view text, const LayoutKeyName& layoutName);

// The registration flags of the system's hot key service (Alt 1, Ctrl 2,
// Shift 4) for a shortcut.
unsigned registrationModifiers(TShortCut shortCut);

// The hot key entry control's value (virtual key in the low byte, Shift 1,
// Ctrl 2, Alt 4 and extended 8 in the high byte) as a shortcut and back.
TShortCut fromFieldValue(std::uint16_t fieldValue);
std::uint16_t toFieldValue(TShortCut shortCut);

}  // namespace shortcut
