// Can another program move the pointer as soon as a clip is released? This
// program makes the same calls as the lock and a test driving it, with
// nothing of Zentaro's: the first process clips the pointer to monitor 1
// and releases the clip, as the free key's press does; a second process,
// told of the release at once, reads the clip (free) and moves the pointer
// to monitor 2 with SetCursorPos, as the free key's end-to-end test does.
//
// Under Wine 8 two faults meet here:
// - ClipCursor(NULL) answers once the clip reads free, but the X pointer
//   grab that held the pointer goes only when the releasing thread next
//   flushes its X requests; a move by another process in between is
//   refused ("refusing to warp pointer ... without exclusive grab" in
//   WINEDEBUG=warn+cursor).
// - A refused move still takes the new position as the pointer's: later
//   SetCursorPos calls to the same point change nothing and never move the
//   pointer, and GetCursorPos, 100 ms on, reports where it really stayed. A
//   move to where the pointer really is first makes the next move work.
//
// Run by hand under Wine with the two-monitor display:
//   wine ClipReleaseWarp.exe [rounds]
// It prints per round what the mover saw, and a summary.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr RECT kMonitor1{0, 0, 1920, 1080};
constexpr POINT kInside{600, 500};
constexpr POINT kOnMonitor2{2500, 500};
constexpr int kDefaultRounds = 40;
// Longer than the 100 ms for which Wine's GetCursorPos reports the position
// last set rather than the real one; also long enough for the releasing
// thread to have flushed its X requests, so a retry meets no grab.
constexpr DWORD kSettleMs = 300;
constexpr DWORD kWaitMs = 10000;
constexpr DWORD kRestOfStepMs = 5;
constexpr wchar_t kReleased[] = L"ClipReleaseWarp.released";
constexpr wchar_t kMoved[] = L"ClipReleaseWarp.moved";
constexpr wchar_t kResultName[] = L"ClipReleaseWarp.result";

enum Result : LONG { arrived = 0, arrivedOnRetry = 1, stuckUntilResync = 2, stuckForGood = 3 };

bool pointerAt(POINT wanted) {
  POINT at{};
  return GetCursorPos(&at) && at.x == wanted.x && at.y == wanted.y;
}

// GetCursorPos answers with the position last set for 100 ms after a move,
// and only then asks X where the pointer really is.
bool arrivedAfterSettling() {
  Sleep(kSettleMs);
  return pointerAt(kOnMonitor2);
}

bool freeClip() {
  RECT clip{};
  GetClipCursor(&clip);
  return clip.left == GetSystemMetrics(SM_XVIRTUALSCREEN) &&
         clip.right == GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN);
}

// Waits for `handle` (or for `ms` with none) while handling this thread's
// messages, as a program's message loop does: that is where Wine flushes
// the thread's X requests.
void waitHandlingMessages(HANDLE handle, DWORD ms = kWaitMs) {
  const DWORD until = GetTickCount() + ms;
  for (DWORD now = GetTickCount(); now < until; now = GetTickCount()) {
    const DWORD woken = MsgWaitForMultipleObjects(handle ? 1 : 0, &handle, FALSE, until - now, QS_ALLINPUT);
    if (woken != WAIT_OBJECT_0 + (handle ? 1 : 0)) return;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
}

// The mover: moves the pointer to monitor 2 as soon as the clip is
// released, and says how the move went.
int mover(HANDLE released, HANDLE moved, LONG* result) {
  SetEvent(moved);  // ready
  for (;;) {
    if (WaitForSingleObject(released, kWaitMs) != WAIT_OBJECT_0) return 0;
    if (!freeClip()) std::printf("  the clip read held after the release\n");
    SetCursorPos(kOnMonitor2.x, kOnMonitor2.y);
    Result outcome = arrived;
    if (!arrivedAfterSettling()) {
      SetCursorPos(kOnMonitor2.x, kOnMonitor2.y);
      outcome = arrivedOnRetry;
      if (!arrivedAfterSettling()) {
        POINT real{};
        GetCursorPos(&real);
        SetCursorPos(real.x, real.y);
        SetCursorPos(kOnMonitor2.x, kOnMonitor2.y);
        outcome = arrivedAfterSettling() ? stuckUntilResync : stuckForGood;
      }
    }
    *result = outcome;
    SetEvent(moved);
  }
}

int clipper(int rounds, HANDLE released, HANDLE moved, const LONG* result) {
  // A window, as the lock's program has: Wine clips for a thread with an X
  // connection of its own.
  HWND window = CreateWindowExW(0, L"STATIC", L"ClipReleaseWarp", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  int counts[4]{};
  for (int round = 0; round < rounds; ++round) {
    SetCursorPos(kInside.x, kInside.y);
    ClipCursor(&kMonitor1);
    // The lock holds the pointer for a while before the key frees it.
    waitHandlingMessages(nullptr, 100);
    ClipCursor(nullptr);
    SetEvent(released);
    // The rest of a lock step before the program waits for messages again.
    Sleep(kRestOfStepMs);
    waitHandlingMessages(moved);
    ++counts[*result];
    static const char* const kNames[] = {"arrived", "refused, arrived on a retry",
                                         "refused, retries to the same point did nothing until a move to where "
                                         "the pointer really was",
                                         "refused, never arrived"};
    std::printf("round %2d: %s\n", round + 1, kNames[*result]);
  }
  std::printf("%d rounds: %d arrived at once, %d on a retry, %d only after a move to the real position, %d never\n",
              rounds, counts[arrived], counts[arrivedOnRetry], counts[stuckUntilResync], counts[stuckForGood]);
  if (window) DestroyWindow(window);
  return counts[arrived] == rounds ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool isMover = argc > 1 && std::string(argv[1]) == "--mover";
  const int rounds = !isMover && argc > 1 ? std::atoi(argv[1]) : kDefaultRounds;
  HANDLE released = CreateEventW(nullptr, FALSE, FALSE, kReleased);
  HANDLE moved = CreateEventW(nullptr, FALSE, FALSE, kMoved);
  HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(LONG), kResultName);
  auto* result = mapping ? static_cast<LONG*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(LONG))) : nullptr;
  int exitCode = 2;
  if (released && moved && result) {
    if (isMover) {
      exitCode = mover(released, moved, result);
    } else {
      wchar_t self[MAX_PATH]{};
      GetModuleFileNameW(nullptr, self, MAX_PATH);
      std::wstring command = L"\"" + std::wstring(self) + L"\" --mover";
      STARTUPINFOW startup{};
      startup.cb = sizeof(startup);
      PROCESS_INFORMATION child{};
      if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child)) {
        if (WaitForSingleObject(moved, kWaitMs) == WAIT_OBJECT_0) exitCode = clipper(rounds, released, moved, result);
        TerminateProcess(child.hProcess, 0);
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
      }
    }
  }
  if (result) UnmapViewOfFile(result);
  if (mapping) CloseHandle(mapping);
  if (moved) CloseHandle(moved);
  if (released) CloseHandle(released);
  return exitCode;
}
