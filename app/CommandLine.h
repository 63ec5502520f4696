#pragma once
// The commands Zentaro takes on its command line, read from the arguments,
// and the text in which a new start hands them to the copy already running.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace commandline {

enum class Command {
  lock,
  unlock,
  toggle,
  area,
  monitor1,
  monitor2,
  monitor3,
  monitor4,
  monitor5,
  monitor6,
  monitor7,
  monitor8,
  monitor9,
  here,   // the monitor under the pointer
  window,
  front,  // the window in front when the command arrives
  exit,
  help
};

// The monitor a command names, from 1; nothing for the other commands.
std::optional<std::size_t> monitorOf(Command command) noexcept;

// What a start with arguments ends with; a copy that applies handed-over
// commands answers with the same values. The last two end any start: the
// copy already running hangs, or runs as administrator.
enum class ExitCode : int {
  applied = 0,
  refused = 1,
  unknownArgument = 2,
  otherCopyNotAnswering = 3,
  otherCopyOutOfReach = 4,
};
inline constexpr ExitCode kLastExitCode = ExitCode::otherCopyOutOfReach;

struct Request {
  // The commands before the first unknown argument, in the order given.
  std::vector<Command> commands;
  // The first argument that names no command, if any: nothing after it is
  // applied.
  std::optional<std::string> unknown;
};

// Reads the arguments after the program's name. A name is case-blind and
// starts with "/" or "-".
Request parse(const std::vector<std::string>& arguments);

// The argument's name without its "/", as the usage spells it.
std::string_view nameOf(Command command);

// One hand-over message holds at most this many commands; anything longer
// was never made by a copy of Zentaro.
inline constexpr std::size_t kMaxHandedOver = 32;

// The messages a start hands its commands over in: batches of at most
// kMaxHandedOver, in order, the last one ending with the first "/exit", since
// nothing after it applies.
std::vector<std::vector<Command>> handOverBatches(const std::vector<Command>& commands);

// The hand-over text: a fixed prefix and the names, comma-separated.
std::string encode(const std::vector<Command>& commands);
// Reads a hand-over text; nothing for any text encode() cannot have made.
std::optional<std::vector<Command>> decode(std::string_view text);

// Whether a start with no copy running has anything to do: unlocking a lock
// that is not on and ending a copy that does not run have not.
bool needsRunningCopy(const std::vector<Command>& commands);

// The usage, one line per command.
std::string usage();

// What a start prints when an argument was not understood or refused.
std::string unknownArgumentText(std::string_view argument);
std::string refusedText(Command command);
// "/front" typed in a console, which is then the window in front.
std::string consoleRefusedText();

}  // namespace commandline
