#include "lock/ProgramFinder.h"

#include <utility>
#include <vector>

#include "lock/ProcessPath.h"
#include "lock/ProgramMatch.h"
#include "lock/WindowRules.h"
#include "ui/WideText.h"

namespace lock {

namespace {

constexpr int kClassNameSize = 256;
constexpr int kTitleSize = 256;

// A program started from a shortcut may be named by its short (8.3) form.
// Only a name with a tilde can be one, and only such a path costs a look at
// the disk, since a waiting lock compares paths at every step.
std::wstring longForm(const std::string& path) {
  const std::wstring wide = ui::wide(normalisedPath(path));
  if (wide.find(L'~') == std::wstring::npos) return wide;
  const DWORD needed = GetLongPathNameW(wide.c_str(), nullptr, 0);
  if (!needed) return wide;
  std::wstring full(needed, L'\0');
  const DWORD length = GetLongPathNameW(wide.c_str(), full.data(), needed);
  if (!length || length >= needed) return wide;
  full.resize(length);
  return full;
}

struct Search {
  explicit Search(const std::string& programPath) : program(programPath) {}

  const std::string& program;
  HWND front = GetForegroundWindow();
  DWORD ownProcess = GetCurrentProcessId();
  // Each process is asked for its executable once per look (a frame host's
  // windows by the app each shows).
  std::vector<std::pair<DWORD, bool>> processes;
  std::vector<HWND> windows;
  std::vector<TargetCandidate> candidates;

  bool runsProgram(DWORD process) {
    for (const auto& [id, runs] : processes)
      if (id == process) return runs;
    const std::string path = ProcessExePath(process);
    const bool runs = !path.empty() && sameProgram(path, program);
    processes.emplace_back(process, runs);
    return runs;
  }
};

}  // namespace

// The picker's rules, the window's own size standing in for the picture the
// picker takes: a look takes no picture, so it stays cheap enough for every
// step.
bool targetable(HWND window) {
  if (!IsWindowVisible(window)) return false;
  wchar_t title[kTitleSize]{};
  GetWindowTextW(window, title, kTitleSize);
  wchar_t className[kClassNameSize]{};
  GetClassNameW(window, className, kClassNameSize);
  RECT r{};
  if (!GetWindowRect(window, &r)) return false;
  return listingRule(ui::narrow(title), ui::narrow(className), r.right - r.left, r.bottom - r.top) == 0;
}

namespace {

BOOL CALLBACK collect(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (!process || process == search.ownProcess || !targetable(window)) return TRUE;
  // Only a frame host's window is asked which app it shows; any other
  // answers for its own process.
  if (const DWORD hosted = hostedAppProcess(window)) process = hosted;
  if (!search.runsProgram(process)) return TRUE;
  RECT r{};
  GetWindowRect(window, &r);
  const int64_t area = int64_t{r.right - r.left} * (r.bottom - r.top);
  const bool inFront = search.front && (search.front == window || GetAncestor(search.front, GA_ROOTOWNER) == window);
  search.windows.push_back(window);
  search.candidates.push_back({inFront, area});
  return TRUE;
}

}  // namespace

bool sameProgram(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  if (samePathText(a, b)) return true;
  const std::wstring left = longForm(a);
  const std::wstring right = longForm(b);
  return CompareStringOrdinal(left.c_str(), static_cast<int>(left.size()), right.c_str(),
                              static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

HWND findProgramWindow(const std::string& programPath) {
  if (programPath.empty()) return nullptr;
  Search search(programPath);
  EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
  const std::optional<std::size_t> chosen = chooseTarget(search.candidates);
  return chosen ? search.windows[*chosen] : nullptr;
}

}  // namespace lock
