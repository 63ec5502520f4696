/*
 * Builds the printable shortcut list, stamped with the current date and time in the user's locale,
 * and passes lines to the printer, showing an error box when printing fails.
 */
#include "hotkeys/ShortcutPrint.h"

#include <iterator>

#include "hotkeys/ShortcutList.h"
#include "ui/Printer.h"
#include "ui/WideText.h"

namespace shortcutprint {

std::vector<std::string> linesForToday(const std::array<std::string, shortcut::kActionCount>& shortcutTexts,
                                       const std::string& freeKeyText) {
  wchar_t date[128]{};
  wchar_t time[128]{};
  // The null time argument makes Windows use the current local date; zeroed buffers start as empty
  // strings.
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, static_cast<int>(std::size(date)));
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, time, static_cast<int>(std::size(time)));
  return shortcutlist::lines(ui::narrow(date), ui::narrow(time), shortcutTexts, freeKeyText);
}

void print(HWND owner, const std::vector<std::string>& lines) {
  if (!ui::printer().printLines(lines)) MessageBoxW(owner, L"Error Printing text.", L"Error", MB_OK | MB_ICONERROR);
}

}  // namespace shortcutprint
