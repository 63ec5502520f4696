/*
 * Translates between command names and Command values in both directions, with one table behind
 * the arguments, the hand-over text and the usage. A start passes its arguments through parse();
 * if a copy is running, handOverBatches() splits the commands, encode() writes each batch as text
 * and decode() reads it back on the other side. Arguments are matched without regard to case, the
 * hand-over text exactly. The functions share no changing state, so they can be called in any
 * order.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>

#include "ui/Unicode.h"

namespace commandline {

namespace {

// The name is stored without its "/", and both views point at string literals, so they stay valid
// for the whole run.
struct Entry {
  Command command;
  std::string_view name;
  std::string_view description;
};

// An entry without a description is told by the line of the one before.
constexpr std::array<Entry, 18> kEntries{{
    {Command::lock, "lock", "lock the pointer"},
    {Command::unlock, "unlock", "free the pointer"},
    {Command::toggle, "toggle", "lock the pointer if free, free it if locked"},
    {Command::area, "area", "lock to the drawn area from now on"},
    {Command::monitor1, "monitor1", "lock to monitor 1 from now on"},
    {Command::monitor2, "monitor2", "lock to monitor 2 from now on"},
    {Command::monitor3, "monitor3", "lock to monitor 3 from now on; /monitor4 to /monitor9 likewise"},
    {Command::monitor4, "monitor4", ""},
    {Command::monitor5, "monitor5", ""},
    {Command::monitor6, "monitor6", ""},
    {Command::monitor7, "monitor7", ""},
    {Command::monitor8, "monitor8", ""},
    {Command::monitor9, "monitor9", ""},
    {Command::here, "here", "lock to the monitor under the pointer from now on"},
    {Command::window, "window", "lock to the chosen window or program"},
    {Command::front, "front", "lock to the window in front from now on"},
    {Command::exit, "exit", "end the running Zentaro"},
    {Command::help, "?", "show this text"},
}};

// The usage lines up the descriptions after the longest name.
constexpr std::size_t kNameColumn = 14;

constexpr std::string_view kHandOverPrefix = "zentaro-commands:";
// No name in the table holds a comma, so encode() needs no escaping and decode() can split at each
// one.
constexpr char kSeparator = ',';

std::optional<Command> commandNamed(std::string_view name) {
  const auto found =
      std::ranges::find_if(kEntries, [name](const Entry& entry) { return ui::equalIgnoringAsciiCase(entry.name, name); });
  if (found == kEntries.end()) return std::nullopt;
  return found->command;
}

std::optional<Command> commandOfArgument(std::string_view argument) {
  // A lone "/" or "-" carries no name and is refused here along with arguments that lack the sign.
  if (argument.size() < 2 || (argument.front() != '/' && argument.front() != '-')) return std::nullopt;
  return commandNamed(argument.substr(1));
}

}  // namespace

Request parse(const std::vector<std::string>& arguments) {
  Request request;
  for (const std::string& argument : arguments) {
    const std::optional<Command> command = commandOfArgument(argument);
    if (!command) {
      // The argument is kept as typed, sign included, so the message can show it unchanged. For
      // /lock /foo /exit the request holds lock and "/foo", and /exit is not looked at.
      request.unknown = argument;
      break;
    }
    request.commands.push_back(*command);
  }
  return request;
}

std::string_view nameOf(Command command) {
  // The search result is used unchecked, so each Command needs its row in kEntries; a new
  // enumerator without one would read past the table.
  return std::ranges::find(kEntries, command, &Entry::command)->name;
}

// Lock and monitor2 become "zentaro-commands:lock,monitor2". The length is not checked here: a
// list above kMaxHandedOver is written in full, but decode() refuses it, so pass batches from
// handOverBatches().
std::string encode(const std::vector<Command>& commands) {
  std::string text(kHandOverPrefix);
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (i > 0) text += kSeparator;
    text += nameOf(commands[i]);
  }
  return text;
}

// Every copy, older ones too, takes at most kMaxHandedOver commands a
// message, so a longer list is split where it is sent. A copy that was told
// "/exit" may still take a message before it ends: it must get none.
std::vector<std::vector<Command>> handOverBatches(const std::vector<Command>& commands) {
  const auto exit = std::ranges::find(commands, Command::exit);
  // One past the first exit, so the exit itself is still sent: lock, exit, unlock goes out as
  // lock, exit.
  const auto end = exit == commands.end() ? exit : exit + 1;
  std::vector<std::vector<Command>> batches;
  for (auto first = commands.begin(); first != end;) {
    // Forty commands without an exit give batches of 32 and 8; an empty list gives no batch at
    // all.
    const auto last = first + std::min(end - first, static_cast<std::ptrdiff_t>(kMaxHandedOver));
    batches.emplace_back(first, last);
    first = last;
  }
  return batches;
}

// Strict on purpose: the names exactly as encode() writes them, no blanks,
// no empty names, and "?" never, since showing the usage is the new start's
// own business.
std::optional<std::vector<Command>> decode(std::string_view text) {
  if (!text.starts_with(kHandOverPrefix)) return std::nullopt;
  text.remove_prefix(kHandOverPrefix.size());
  std::vector<Command> commands;
  // The prefix alone is what encode() makes of an empty list, so it is a valid, empty result.
  if (text.empty()) return commands;
  while (true) {
    const std::size_t end = text.find(kSeparator);
    // With no separator left, end is npos and substr() takes the whole rest as the last name.
    const std::string_view name = text.substr(0, end);
    const auto found = std::ranges::find(kEntries, name, &Entry::name);
    if (found == kEntries.end() || found->command == Command::help) return std::nullopt;
    // Tested before adding, so 32 names pass and a 33rd refuses the whole text, not just the
    // surplus.
    if (commands.size() == kMaxHandedOver) return std::nullopt;
    commands.push_back(found->command);
    if (end == std::string_view::npos) return commands;
    // After a trailing comma the text is empty, and the next round looks up an empty name, finds
    // no row and refuses.
    text.remove_prefix(end + 1);
  }
}

bool needsRunningCopy(const std::vector<Command>& commands) {
  // Toggle counts as work because it locks a free pointer; an empty list gives false.
  return std::ranges::any_of(commands, [](Command c) { return c != Command::unlock && c != Command::exit; });
}

std::string usage() {
  std::string text = "Usage: Zentaro.exe [/command ...]\r\n\r\n";
  for (const Entry& entry : kEntries) {
    if (entry.description.empty()) continue;
    std::string name = "  /";
    name += entry.name;
    // Pads "  /lock" from 7 characters to 14. The same call would cut a name longer than 11
    // characters, so kNameColumn must grow with such a name.
    name.resize(kNameColumn, ' ');
    text += name;
    text += entry.description;
    text += "\r\n";
  }
  text +=
      "\r\nCommands apply left to right and stop at the first one refused. With Zentaro running, they go to it; "
      "otherwise Zentaro starts and applies them once its tray icon is up.\r\n"
      "Exit code: 0 applied, 1 refused, 2 unknown argument.\r\n";
  return text;
}

std::string unknownArgumentText(std::string_view argument) {
  std::string text = "Unknown argument: ";
  text += argument;
  return text + "\r\n";
}

std::string refusedText(Command command) {
  std::string text = "Refused: /";
  text += nameOf(command);
  // Tests whether monitorOf() gave a number at all, not its value.
  if (monitorOf(command) || command == Command::here) text += " (no such monitor)";
  if (command == Command::front)
    text += " (the window in front is the desktop, the taskbar, a window of Zentaro, or one that cannot be locked to)";
  return text + "\r\n";
}

std::string consoleRefusedText() {
  return "Refused: /front (the window in front is the console this command was typed in; run it from a shortcut "
         "or another program)\r\n";
}

std::optional<std::size_t> monitorOf(Command command) noexcept {
  const auto first = static_cast<int>(Command::monitor1);
  const auto value = static_cast<int>(command);
  if (value < first || value > static_cast<int>(Command::monitor9)) return std::nullopt;
  // Relies on monitor1 to monitor9 standing together and in order in the enum: monitor3 has value
  // 6 and monitor1 has 4, so 6 - 4 + 1 gives 3.
  return static_cast<std::size_t>(value - first + 1);
}

}  // namespace commandline
