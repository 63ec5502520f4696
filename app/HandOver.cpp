#include "app/HandOver.h"

#include <optional>
#include <string>

#include "app/FileIdentity.h"
#include "core/AppFolder.h"
#include "lock/ProcessPath.h"
#include "ui/Unicode.h"

namespace handover {

namespace {

// Tells our hand-over from any other WM_COPYDATA a program might send.
constexpr ULONG_PTR kHandOverTag = 0x5A6E7443;  // "ZntC"
// Longer than any text encode() makes from the most commands allowed.
constexpr DWORD kMaxTextBytes = 512;
// Applying a mode may save the settings file; a copy stuck longer than this
// is not going to answer.
constexpr UINT kAnswerTimeoutMs = 10000;

constexpr LRESULT kAnswered = 0x10000;
// Outside kAnswered, so that no answer of ours ever meant it.
constexpr LRESULT kStillStarting = 0x20000;
// A start-up takes a second or so; its first-run notice or a box about the
// settings file can hold it until the user answers.
constexpr DWORD kStartingRetryMs = 50;
constexpr LRESULT kCodeMask = 0xFF;
constexpr int kIndexShift = 8;
constexpr LRESULT kIndexMask = 0xFF;

DWORD sessionOf(DWORD processId) {
  DWORD session = 0;
  if (!ProcessIdToSessionId(processId, &session)) return MAXDWORD;
  return session;
}

// The same file, however either process's path was spelt: a copy started
// through a second drive letter or a junction is still this program.
bool startedFromThisFile(DWORD processId) {
  const std::string path = ProcessExePath(processId);
  if (path.empty()) return false;
  if (ui::equalIgnoringAsciiCase(path, ExePath())) return true;
  const std::optional<FileIdentity> theirs = identityOf(path);
  return theirs && ExeIdentity() && sameFile(*theirs, *ExeIdentity());
}

// The sender names its window in wParam; the window must belong to another
// process started from this very file, in our session.
bool trustedSender(HWND sender) {
  if (!sender || !IsWindow(sender)) return false;
  DWORD processId = 0;
  GetWindowThreadProcessId(sender, &processId);
  if (processId == 0 || processId == GetCurrentProcessId()) return false;
  if (sessionOf(processId) != sessionOf(GetCurrentProcessId())) return false;
  return startedFromThisFile(processId);
}

// A hand-over that got no answer: the system drops a message to a process of
// higher integrity, a copy running as administrator, and says "access
// denied"; a copy whose window is still there did not answer in time; one
// whose window has gone ended meanwhile, and its commands count as refused.
commandline::ExitCode unansweredCode(HWND runningCopy, DWORD error) {
  if (error == ERROR_ACCESS_DENIED) return commandline::ExitCode::otherCopyOutOfReach;
  if (IsWindow(runningCopy)) return commandline::ExitCode::otherCopyNotAnswering;
  return commandline::ExitCode::refused;
}

}  // namespace

LRESULT answerFor(const Outcome& outcome) {
  return kAnswered | (static_cast<LRESULT>(outcome.code) & kCodeMask) |
         ((static_cast<LRESULT>(outcome.stoppedAt) & kIndexMask) << kIndexShift);
}

LRESULT stillStartingAnswer() { return kStillStarting; }

Outcome outcomeOf(LRESULT answer) {
  if ((answer & kAnswered) == 0) return {commandline::ExitCode::refused, 0};
  const LRESULT code = answer & kCodeMask;
  if (code > static_cast<LRESULT>(commandline::kLastExitCode)) return {commandline::ExitCode::refused, 0};
  return {static_cast<commandline::ExitCode>(code), static_cast<std::size_t>((answer >> kIndexShift) & kIndexMask)};
}

namespace {

// A copy still starting is asked again within the one time allowed for an
// answer; one that never gets past its start-up in that time is not
// answering.
Outcome sendBatch(HWND runningCopy, HWND sender, const std::vector<commandline::Command>& batch) {
  if (!runningCopy || !IsWindow(runningCopy)) return {commandline::ExitCode::refused, 0};
  std::string text = commandline::encode(batch);
  COPYDATASTRUCT data{kHandOverTag, static_cast<DWORD>(text.size()), text.data()};
  const ULONGLONG deadline = GetTickCount64() + kAnswerTimeoutMs;
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return {commandline::ExitCode::otherCopyNotAnswering, 0};
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(runningCopy, WM_COPYDATA, reinterpret_cast<WPARAM>(sender),
                             reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG | SMTO_BLOCK,
                             static_cast<UINT>(deadline - now), &answer))
      return {unansweredCode(runningCopy, GetLastError()), 0};
    if (static_cast<LRESULT>(answer) != kStillStarting) return outcomeOf(static_cast<LRESULT>(answer));
    Sleep(kStartingRetryMs);
  }
}

}  // namespace

// The running copy applies each batch as a first start applies the whole
// list, so stopping at the first batch not applied, and counting the
// refused command from the start of the list, ends as a first start would.
Outcome send(HWND runningCopy, HWND sender, const std::vector<commandline::Command>& commands) {
  std::size_t first = 0;
  for (const std::vector<commandline::Command>& batch : commandline::handOverBatches(commands)) {
    const Outcome outcome = sendBatch(runningCopy, sender, batch);
    if (outcome.code != commandline::ExitCode::applied) return {outcome.code, first + outcome.stoppedAt};
    first += batch.size();
  }
  return {};
}

std::optional<std::vector<commandline::Command>> receive(HWND sender, const COPYDATASTRUCT& data) {
  if (data.dwData != kHandOverTag || data.cbData > kMaxTextBytes || (data.cbData > 0 && !data.lpData)) return std::nullopt;
  // A message posted or sent from our own thread is no other start's.
  if ((InSendMessageEx(nullptr) & ISMEX_SEND) == 0) return std::nullopt;
  if (!trustedSender(sender)) return std::nullopt;
  return commandline::decode(std::string_view(static_cast<const char*>(data.lpData), data.cbData));
}

}  // namespace handover
