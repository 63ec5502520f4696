#include "lock/ListedFront.h"

#include "lock/ProcessPath.h"
#include "lock/ProgramFinder.h"

namespace lock {

std::optional<ListedFront::Held> ListedFront::look() {
  if (list_.empty()) return std::nullopt;
  const HWND front = GetForegroundWindow();
  // A frame host's window in front is asked which app it shows at every
  // look: the app's content may arrive after the frame came forward.
  const DWORD process = programProcessOf(front);
  if (!known_ || front != front_ || process != process_ || list_.generation() != generation_) {
    front_ = front;
    process_ = process;
    generation_ = list_.generation();
    known_ = true;
    row_.reset();
    if (process) {
      ++pathLookups_;
      row_ = list_.rowFor(ProcessExePath(process), sameProgram);
    }
  }
  if (!row_) return std::nullopt;
  return Held{*row_, front};
}

}  // namespace lock
