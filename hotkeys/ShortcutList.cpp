/*
 * Builds the printed list: four heading lines, a text line and a blank for each action, then the
 * free key's line, which makes 4 + 6 * 2 + 1 = 17.
 */
#include "hotkeys/ShortcutList.h"

namespace shortcutlist {

std::vector<std::string> lines(const std::string& date, const std::string& time,
                               const std::array<std::string, shortcut::kActionCount>& shortcutTexts,
                               const std::string& freeKeyText) {
  // Paired with shortcutTexts by index, so both must keep the same action order.
  static constexpr const char* kActions[shortcut::kActionCount] = {
      " : Lock / Unlock Cursor ", " : Lock User Defined Area ", " : Lock Monitor 1 Area ",
      " : Lock Monitor 2 Area ",  " : Lock Window In Front ",   " : Lock Monitor Under Pointer "};
  std::vector<std::string> result{" ", "Zentaro - ShortCuts    ( " + date + " " + time + " )", std::string(56, '_'),
                                  " "};
  for (std::size_t i = 0; i < shortcutTexts.size(); ++i) {
    // The conditional yields a temporary string, which the reference keeps alive for this round.
    const std::string& text = shortcutTexts[i].empty() ? std::string("None") : shortcutTexts[i];
    result.push_back("  " + text + kActions[i]);
    result.push_back(" ");
  }
  result.push_back("  " + freeKeyText + " : Move freely while held ");
  return result;
}

}  // namespace shortcutlist
