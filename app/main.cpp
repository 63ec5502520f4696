// Program entry: reads the command line, refuses a second copy (handing the
// commands it was given to the running one), creates every window once in
// the fixed order, and runs the message loop until "Exit".

#include <windows.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/CommandRunner.h"
#include "app/HandOver.h"
#include "app/InstanceControl.h"
#include "app/ProgramWindows.h"
#include "app/StarterConsole.h"
#include "ui/Application.h"
#include "ui/Handles.h"
#include "ui/WideText.h"

namespace {

using commandline::Command;
using commandline::ExitCode;

int exitCodeOf(ExitCode code) { return static_cast<int>(code); }

// The usage goes to the console of the command that started us; a start
// from Explorer or a shortcut has none and gets it in one box.
int showUsage(const std::string& before, ExitCode code) {
  const std::string text = before + commandline::usage();
  const starter::Stream stream = code == ExitCode::applied ? starter::Stream::output : starter::Stream::error;
  if (!starter::print(text, stream)) {
    const UINT icon = code == ExitCode::applied ? MB_ICONINFORMATION : MB_ICONWARNING;
    MessageBoxW(nullptr, ui::wide(text).c_str(), L"Zentaro", MB_OK | icon);
  }
  return exitCodeOf(code);
}

// The copy already running cannot be dealt with: told on the console of
// whoever started us, else in one box, with an exit code of its own.
int reportOtherCopy(const std::runtime_error& problem, ExitCode code) {
  const std::string text = problem.what();
  if (!starter::print(text + "\r\n", starter::Stream::error))
    MessageBoxW(nullptr, ui::wide(text).c_str(), L"Zentaro", MB_OK | MB_ICONWARNING);
  return exitCodeOf(code);
}

// A refusal is told only where someone reads it; a macro pad or a scheduled
// task reads the exit code.
void reportRefusal(const handover::Outcome& outcome, const std::vector<Command>& commands) {
  if (outcome.code == ExitCode::refused && outcome.stoppedAt < commands.size())
    starter::print(commandline::refusedText(commands[outcome.stoppedAt]), starter::Stream::error);
}

int handOverToRunningCopy(HWND runningCopy, HWND ourWindow, const commandline::Request& request) {
  handover::Outcome outcome;
  if (!request.commands.empty()) outcome = handover::send(runningCopy, ourWindow, request.commands);
  if (outcome.code == ExitCode::otherCopyNotAnswering) return reportOtherCopy(OtherCopyNotAnswering(), outcome.code);
  if (outcome.code == ExitCode::otherCopyOutOfReach) return reportOtherCopy(OtherCopyOutOfReach(), outcome.code);
  reportRefusal(outcome, request.commands);
  if (outcome.code == ExitCode::applied && request.unknown)
    return showUsage(commandline::unknownArgumentText(*request.unknown), ExitCode::unknownArgument);
  return exitCodeOf(outcome.code);
}

// The quick way for the usual case, a copy already running: a window that
// only names this process to it, and none of the start-up a running copy
// needs. A copy that ends meanwhile leaves the hand-over refused.
std::optional<int> handOverQuickly(const commandline::Request& request) {
  const HWND runningCopy = TadpInstanceControl::runningCopy();
  if (!runningCopy) return std::nullopt;
  const ui::UniqueWindow sender(CreateWindowExW(0, L"STATIC", L"Zentaro", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                                GetModuleHandleW(nullptr), nullptr));
  if (!sender) return std::nullopt;
  return handOverToRunningCopy(runningCopy, sender.get(), request);
}

// The sender waits inside its SendMessage: a box raised while applying (a
// settings file that cannot be written) would keep the answer back until
// the user closed it, and the sender would give up and report a refusal of
// commands that were applied. So the answer goes first, then the boxes.
LRESULT applyHandedOver(ui::Application& application, const std::vector<Command>& commands) {
  const ui::Application::ErrorHold boxesAfterTheAnswer(application);
  const LRESULT answer = handover::answerFor(commandrunner::apply(commands));
  ReplyMessage(answer);
  return answer;
}

// The running copy takes commands from later starts of the same file. One
// that arrives while the windows are still being made (the system hands it
// over whenever start-up waits on another program, such as the shell adding
// the tray icon) is asked for again once they can take it.
void acceptHandOvers(ui::Application& application) {
  application.setCopyDataHandler([&application](HWND sender, const COPYDATASTRUCT& data) -> LRESULT {
    const auto commands = handover::receive(sender, data);
    if (!commands) return 0;
    if (!commandrunner::ready()) return handover::stillStartingAnswer();
    return applyHandedOver(application, *commands);
  });
}

}  // namespace

// "/front" typed in a console would lock to that console: what comes
// before it is applied, and it is refused there, saying why.
std::optional<std::size_t> frontRefusedHere(const commandline::Request& request) {
  const auto front = std::ranges::find(request.commands, Command::front);
  if (front == request.commands.end() || !starter::starterConsoleInFront()) return std::nullopt;
  return static_cast<std::size_t>(front - request.commands.begin());
}

int refuseFrontHere() {
  starter::print(commandline::consoleRefusedText(), starter::Stream::error);
  return exitCodeOf(ExitCode::refused);
}

// The commands before a "/front" refused here were applied: the start ends
// refused all the same.
int endingWith(int code, bool frontRefused) {
  return frontRefused && code == exitCodeOf(ExitCode::applied) ? refuseFrontHere() : code;
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  ui::Application& application = ui::application();
  try {
    const std::vector<std::string> arguments = starter::arguments();
    commandline::Request request = commandline::parse(arguments);
    const std::optional<std::size_t> frontRefused = frontRefusedHere(request);
    if (frontRefused) {
      request.commands.resize(*frontRefused);
      request.unknown.reset();
    }
    if (std::ranges::find(request.commands, Command::help) != request.commands.end())
      return showUsage("", ExitCode::applied);
    if (!arguments.empty())
      if (const std::optional<int> code = handOverQuickly(request)) return endingWith(*code, frontRefused.has_value());

    application.initialize();
    application.setTitle("Zentaro");

    // A refused copy ends before it adds a tray icon, shows anything or
    // writes a settings file: without arguments it brings the running one
    // forward, with them it hands them over.
    TadpInstanceControl adpInstanceControl1(application.window());
    if (!adpInstanceControl1.registered()) {
      if (arguments.empty()) {
        adpInstanceControl1.bringLastInstanceForward();
        return 0;
      }
      return endingWith(handOverToRunningCopy(adpInstanceControl1.lastInstanceHandle(), application.window(), request),
                        frontRefused.has_value());
    }

    // With no copy running, a mistyped argument starts nothing, and so do
    // commands that would have nothing to do.
    if (request.unknown)
      return showUsage(commandline::unknownArgumentText(*request.unknown), ExitCode::unknownArgument);
    if (!arguments.empty() && !commandline::needsRunningCopy(request.commands))
      return endingWith(exitCodeOf(ExitCode::applied), frontRefused.has_value());

    acceptHandOvers(application);
    const std::vector<Command> commands = request.commands;
    const ProgramWindows windows([commands, frontRefused] {
      const handover::Outcome outcome = commandrunner::apply(commands);
      reportRefusal(outcome, commands);
      if (frontRefused && outcome.code == ExitCode::applied) starter::print(commandline::consoleRefusedText(), starter::Stream::error);
    });
    if (!application.terminated()) application.run();
  } catch (const OtherCopyNotAnswering& problem) {
    return reportOtherCopy(problem, ExitCode::otherCopyNotAnswering);
  } catch (const OtherCopyOutOfReach& problem) {
    return reportOtherCopy(problem, ExitCode::otherCopyOutOfReach);
  } catch (...) {
    application.handleException();
    return 1;
  }
  return 0;
}
