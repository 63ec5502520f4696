#include "app/AutostartCommand.h"

#include <cctype>

namespace autostart {

namespace {
bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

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
    if (close == std::string_view::npos || !trimmed(command.substr(close + 1)).empty()) return false;
    command = command.substr(1, close - 1);
  }
  return !exePath.empty() && equalIgnoringCase(command, exePath);
}

}  // namespace autostart
