/*
 * Builds the stored command from a path and checks a stored command against one; the check takes
 * more forms than the builder makes, since blanks around the command and missing quotes are
 * accepted too.
 */
#include "app/AutostartCommand.h"

#include "ui/Unicode.h"

namespace autostart {

namespace {
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}
}  // namespace

std::string commandFor(std::string_view exePath) {
  std::string command;
  command.reserve(exePath.size() + 2);
  command += '"';
  command += exePath;
  command += '"';
  return command;
}

bool commandNames(std::string_view command, std::string_view exePath) {
  command = trimmed(command);
  if (command.size() >= 2 && command.front() == '"') {
    const std::size_t close = command.find('"', 1);
    // Anything but blanks after the closing quote is refused: in "C:\a.exe" /x the quote closes at
    // index 9 and /x remains.
    if (close == std::string_view::npos || !trimmed(command.substr(close + 1)).empty()) return false;
    command = command.substr(1, close - 1);
  }
  return !exePath.empty() && ui::equalIgnoringAsciiCase(command, exePath);
}

}  // namespace autostart
