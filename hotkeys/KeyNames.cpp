/*
 * Binds the shortcut namespace's formatting and parsing to layoutKeyName, so keys outside the
 * fixed table take the keyboard layout's names.
 */
#include "hotkeys/KeyNames.h"

#include <windows.h>

#include <iterator>

#include "ui/WideText.h"

std::string layoutKeyName(std::uint8_t virtualKey) {
  const UINT scanCode = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
  if (!scanCode) return {};
  wchar_t name[64]{};
  // The call wants the scan code from bit 16 up; 0 means failure and gives an empty name.
  const int length = GetKeyNameTextW(static_cast<LONG>(scanCode << 16), name, static_cast<int>(std::size(name)));
  return ui::narrow(std::wstring_view(name, static_cast<std::size_t>(length > 0 ? length : 0)));
}

std::string FormatShortCut(TShortCut shortCut) { return shortcut::FormatShortCut(shortCut, layoutKeyName); }

TShortCut ParseShortCut(const std::string& text) { return shortcut::ParseShortCut(text, layoutKeyName); }
