/*
 * Converts the 16-bit shortcut word to and from text and the entry control's value, and to
 * registration flags. The low byte is the virtual key and the top three bits are Shift, Ctrl and
 * Alt. Formatting and parsing both name keys through keyName, so a text is read back with the same
 * layout names that wrote it.
 */
#include "hotkeys/ShortCut.h"

#include <array>
#include <cctype>

namespace shortcut {

namespace {

constexpr std::array<const char*, 9> kNavigationNames{"Space", "PgUp", "PgDn",  "End", "Home",
                                                      "Left",  "Up",   "Right", "Down"};

std::string fixedName(std::uint8_t vk) {
  if (vk == 0x08) return "BkSp";
  if (vk == 0x09) return "Tab";
  if (vk == 0x0D) return "Enter";
  if (vk == 0x1B) return "Esc";
  // Nine codes, 0x20 to 0x28, match the nine names, so the index stays within 0 to 8.
  if (vk >= 0x20 && vk <= 0x28) return kNavigationNames[vk - 0x20];
  if (vk == 0x2D) return "Ins";
  if (vk == 0x2E) return "Del";
  if (vk >= 0x30 && vk <= 0x39) return std::string(1, static_cast<char>(vk));
  if (vk >= 0x41 && vk <= 0x5A) return std::string(1, static_cast<char>(vk));
  if (vk >= 0x60 && vk <= 0x69) return std::string(1, static_cast<char>('0' + vk - 0x60));
  if (vk >= 0x70 && vk <= 0x87) {
    std::string name(1, 'F');
    // F12 is 0x7B: 0x7B - 0x70 + 1 = 12.
    name.append(std::to_string(vk - 0x70 + 1));
    return name;
  }
  return {};
}

bool isFixed(std::uint8_t vk) { return !fixedName(vk).empty(); }

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

std::string keyName(std::uint8_t virtualKey, const LayoutKeyName& layoutName) {
  if (isFixed(virtualKey)) return fixedName(virtualKey);
  // An empty layoutName is allowed; keys outside the fixed table then have no name.
  return layoutName ? layoutName(virtualKey) : std::string();
}

std::string FormatShortCut(TShortCut shortCut, const LayoutKeyName& layoutName) {
  const std::string name = keyName(static_cast<std::uint8_t>(shortCut & 0xFF), layoutName);
  if (name.empty()) return {};
  std::string text;
  if (shortCut & kShift) text += "Shift+";
  if (shortCut & kCtrl) text += "Ctrl+";
  if (shortCut & kAlt) text += "Alt+";
  return text + name;
}

TShortCut ParseShortCut(std::string_view text, const LayoutKeyName& layoutName) {
  TShortCut modifiers = 0;
  // Strips one prefix per round, so modifiers may come in any order or repeat.
  for (;;) {
    if (startsWithNoCase(text, "Shift+")) {
      modifiers |= kShift;
      text.remove_prefix(6);
    } else if (startsWithNoCase(text, "Ctrl+")) {
      modifiers |= kCtrl;
      text.remove_prefix(5);
    } else if (startsWithNoCase(text, "^")) {
      modifiers |= kCtrl;
      text.remove_prefix(1);
    } else if (startsWithNoCase(text, "Alt+")) {
      modifiers |= kAlt;
      text.remove_prefix(4);
    } else {
      break;
    }
  }
  if (text.empty()) return 0;
  // The lowest matching code wins: "5" finds 0x35 before the keypad's 0x65, so a keypad digit
  // comes back as the main row's.
  for (unsigned vk = 0x08; vk <= 0xFF; ++vk) {
    const std::string name = keyName(static_cast<std::uint8_t>(vk), layoutName);
    if (!name.empty() && equalNoCase(name, text)) return static_cast<TShortCut>(vk | modifiers);
  }
  return 0;
}

// Shift and Alt swap places against the word's bit order, so each flag is mapped singly; Ctrl+Alt
// gives 2 + 1 = 3.
unsigned registrationModifiers(TShortCut shortCut) {
  unsigned flags = 0;
  if (shortCut & kShift) flags |= 4;
  if (shortCut & kAlt) flags |= 1;
  if (shortCut & kCtrl) flags |= 2;
  return flags;
}

TShortCut fromFieldValue(std::uint16_t fieldValue) {
  const unsigned key = fieldValue & 0xFFu;
  // The mask drops the extended flag, for which the word has no place. 0x067B has flags 6, and 6
  // << 13 = 0xC000, giving 0xC07B, Ctrl+Alt+F12.
  const unsigned flags = (fieldValue >> 8) & 0x7u;
  return static_cast<TShortCut>((key | (flags << 13)) & 0xFFFFu);
}

std::uint16_t toFieldValue(TShortCut shortCut) {
  const unsigned key = shortCut & 0xFFu;
  const unsigned flags = (shortCut >> 13) & 0x7u;
  return static_cast<std::uint16_t>(key | (flags << 8));
}

}  // namespace shortcut
