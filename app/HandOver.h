#pragma once
// A start with arguments hands its commands to the copy already running,
// through the running copy's hidden application window, and reads back what
// came of them. Only a message that another start of this same executable
// in this same session sent is taken.

#include <windows.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "app/CommandLine.h"

namespace handover {

// What became of a list of commands: applied, or stopped at `stoppedAt`.
struct Outcome {
  commandline::ExitCode code = commandline::ExitCode::applied;
  std::size_t stoppedAt = 0;  // index of the refused command
};

// Sends `commands` to `runningCopy`, in as many messages as they need;
// `sender` is this process's own application window. A copy whose window is
// gone counts as having refused; one that does not answer in time, or that
// the system shields from us, gives the exit code that says so.
Outcome send(HWND runningCopy, HWND sender, const std::vector<commandline::Command>& commands);

// The commands of a well-formed hand-over from another start of this
// executable in this session; nothing for any other message.
std::optional<std::vector<commandline::Command>> receive(HWND sender, const COPYDATASTRUCT& data);

// The answer the receiver returns for an outcome, and the sender's reading
// of it. Zero is never an answer: a window that ignores the message returns
// it.
LRESULT answerFor(const Outcome& outcome);
Outcome outcomeOf(LRESULT answer);

// The answer of a copy still starting up, whose windows cannot take a
// command yet: the sender asks again until it is answered or its time is up.
// A sender from before this answer existed reads it as a refusal, as it
// read the refusal such a copy gave.
LRESULT stillStartingAnswer();

}  // namespace handover
