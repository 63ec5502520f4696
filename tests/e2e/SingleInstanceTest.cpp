// The single-instance guard: first in this test program, with its shared
// record opened from outside as another copy would see it, then on the real
// Zentaro.exe started several times.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/InstanceControl.h"
#include "app/InstanceName.h"
#include "core/AppFolder.h"
#include "tests/e2e/TrayDriver.h"
#include "tests/e2e/ZentaroProcess.h"
#include "ui/Errors.h"
#include "ui/Handles.h"
#include "ui/WideText.h"

using namespace e2e;

namespace {

using Launch = ZentaroProcess::Launch;

using ui::handleValue;

// The window is top-level but made without WS_VISIBLE, so it stays hidden until a test calls
// ShowWindow. STATIC is a system class and needs no registration. The returned object owns the
// window, so the test must keep it for as long as a record refers to its handle.
ui::UniqueWindow makeWindow(const char* title) {
  return ui::UniqueWindow(CreateWindowExW(0, L"STATIC", ui::wide(title).c_str(), WS_OVERLAPPEDWINDOW, 100, 100, 300,
                                          200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
}

// The record of this test program's own name, held open from outside the
// guard, as another running copy of the program would hold it.
class SharedRecord {
 public:
  // Another copy registered `count` processes, the last with `lastInstance`.
  static SharedRecord created(std::uint32_t lastInstance, std::uint32_t count) {
    SharedRecord record;
    // Eight bytes hold the two 32-bit words. If the name already exists, CreateFileMappingW opens
    // that mapping instead, and the two writes below overwrite what it held.
    record.mapping_.reset(
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8, ui::wide(name()).c_str()));
    record.mapView();
    record.words()[0] = lastInstance;
    record.words()[1] = count;
    return record;
  }
  // The record the guard made; empty if there is none.
  static std::optional<SharedRecord> opened() {
    SharedRecord record;
    // Opening, unlike creating, leaves no record behind when there is none, so a test can use this
    // to prove that a guard made nothing.
    record.mapping_.reset(OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, ui::wide(name()).c_str()));
    if (!record.mapping_) return std::nullopt;
    record.mapView();
    return record;
  }
  // The name comes from the path of this executable, so the guards built in this process, and in
  // further copies started from the same file, meet at one record.
  static std::string name() { return mappingNameFor(ExePath()); }

  // Word 0 is the handle of the copy that registered last, word 1 the number of registered copies.
  // `created` writes them in the same order.
  std::uint32_t lastInstance() const { return words()[0]; }
  std::uint32_t count() const { return words()[1]; }

 private:
  // A mapping that could not be made leaves the view empty as well, so the one check on the view
  // reports both failures.
  void mapView() {
    if (mapping_) view_.reset(MapViewOfFile(mapping_.get(), FILE_MAP_ALL_ACCESS, 0, 0, 8));
    if (!view_) throw std::runtime_error("cannot map the record " + name());
  }
  // A const record still gives writable words: they live in the shared memory, not in this object,
  // and a guard may change them between two reads.
  std::uint32_t* words() const { return static_cast<std::uint32_t*>(view_.get()); }

  ui::UniqueHandle mapping_;
  ui::UniqueView view_;
};

// Records what a guard reports when it refuses. The handler keeps a pointer to this object, so it
// must be declared before the guard and stay in place until the guard is gone.
struct Refusal {
  int calls = 0;
  std::uint32_t lastInstanceHandle = 0;
  TadpInstanceControl::TMaxInstancesReachedEvent handler() {
    return [this](TadpInstanceControl&, std::uint32_t handle) {
      ++calls;
      lastInstanceHandle = handle;
    };
  }
};

// One row: the count found in the record, the limit given to the guard, and whether the guard
// should register.
struct CountCase {
  const char* situation;
  std::optional<std::uint32_t> countBefore;  // none: no other copy holds a record
  std::uint32_t maxInstances;
  bool admitted;
};

// Each row seeds a record, builds a guard on it and reads the record twice: while the guard lives
// and after it has gone. With one of two places taken the count goes 1, 2, 1; with the only place
// taken it stays 1 throughout. The row with 0x80000000 would be admitted if the count were
// compared as a signed number, since it would then be negative and so below 1.
TEST(InstanceGuard, AdmitsBelowTheLimitRefusesAtItAndGivesThePlaceBack) {
  constexpr CountCase kCases[] = {
      {"first copy", std::nullopt, 1, true},
      {"first copy, even with no room", std::nullopt, 0, true},
      {"record left at zero", 0, 1, true},
      {"one of two places taken", 1, 2, true},
      {"the one place taken", 1, 1, false},
      {"more registered than allowed", 3, 2, false},
      {"count beyond the signed range", 0x80000000u, 1, false},
  };
  const ui::UniqueWindow ours = makeWindow("this copy");
  const ui::UniqueWindow other = makeWindow("the copy that registered last");
  for (const CountCase& c : kCases) {
    SCOPED_TRACE(c.situation);
    // Declared outside the guard's block so that this handle keeps the mapping alive once the
    // guard is destroyed; otherwise the final count could not be read. It closes at the end of
    // each round, so the next row does not inherit the record.
    std::optional<SharedRecord> record;
    if (c.countBefore) record = SharedRecord::created(handleValue(other.get()), *c.countBefore);
    Refusal refusal;
    {
      TadpInstanceControl guard(ours.get(), true, c.maxInstances, refusal.handler());
      // A first copy has no seeded record, so the one the guard made is opened here, while the
      // guard still holds it.
      if (!record) record = SharedRecord::opened();
      ASSERT_TRUE(record) << "no record named " << SharedRecord::name();
      EXPECT_EQ(guard.registered(), c.admitted);
      if (c.admitted) {
        // No earlier record counts as 0, so the first copy must leave 1 even where its limit is 0.
        EXPECT_EQ(record->count(), c.countBefore.value_or(0) + 1);
        EXPECT_EQ(record->lastInstance(), handleValue(ours.get()));
        EXPECT_EQ(refusal.calls, 0);
        EXPECT_EQ(guard.lastInstanceHandle(), nullptr);
      } else {
        EXPECT_EQ(record->count(), *c.countBefore);
        // A refused guard must leave the other copy's handle in place, because that is the window
        // it reports and brings forward.
        EXPECT_EQ(record->lastInstance(), handleValue(other.get()));
        EXPECT_EQ(refusal.calls, 1);
        EXPECT_EQ(refusal.lastInstanceHandle, handleValue(other.get()));
        EXPECT_EQ(guard.lastInstanceHandle(), other.get());
      }
    }
    // Only a registered copy gives a place back.
    EXPECT_EQ(record->count(), c.countBefore.value_or(0));
  }
}

// Checked twice: with no record, where a disabled guard must not make one, and with a full record,
// where an enabled guard would refuse.
TEST(InstanceGuard, DisabledGuardNeitherCountsNorRefuses) {
  const ui::UniqueWindow ours = makeWindow("this copy");
  {
    TadpInstanceControl guard(ours.get(), false);
    EXPECT_TRUE(guard.registered());
    EXPECT_FALSE(SharedRecord::opened()) << "a disabled guard made a record";
  }
  // One place taken of one allowed, the same state that is refused in the table above. The handle
  // is only compared, so it need not belong to a window.
  const SharedRecord full = SharedRecord::created(0x1234, 1);
  Refusal refusal;
  {
    TadpInstanceControl guard(ours.get(), false, 1, refusal.handler());
    EXPECT_TRUE(guard.registered());
  }
  EXPECT_EQ(refusal.calls, 0);
  EXPECT_EQ(full.count(), 1u);
  EXPECT_EQ(full.lastInstance(), 0x1234u);
}

TEST(InstanceGuard, OneGuardPerProcess) {
  const ui::UniqueWindow ours = makeWindow("this copy");
  {
    TadpInstanceControl guard(ours.get());
    try {
      // The constructor throws, so no destructor runs for this object; whatever it had changed
      // before throwing would remain. The count of 1 checked below shows that it had not
      // registered.
      TadpInstanceControl second(ours.get());
      ADD_FAILURE() << "a second guard was made";
    } catch (const ui::AppError& error) {
      EXPECT_STREQ(error.what(), "Only one copy of this component can be dropped on a form!");
    }
    EXPECT_TRUE(guard.registered());
    EXPECT_EQ(SharedRecord::opened().value().count(), 1u) << "the refused second guard counted";
  }
  // Succeeds only if the first guard's destructor gave up the place for one guard per process.
  TadpInstanceControl afterwards(ours.get());
  EXPECT_TRUE(afterwards.registered());
}

// Another kind of object holding the mapping's name makes the mapping
// impossible to create.
TEST(InstanceGuard, MappingThatCannotBeMadeRaisesWhatFailedWithTheSystemsReasonAndFreesTheGuardsPlace) {
  const ui::UniqueWindow ours = makeWindow("this copy");
  {
    // Mutexes and file mappings share one namespace in Windows, so while this mutex holds the name
    // no mapping can be created under it.
    const ui::UniqueHandle squatter(CreateMutexW(nullptr, FALSE, ui::wide(SharedRecord::name()).c_str()));
    ASSERT_TRUE(squatter);
    // Makes the same call fail here first, so that the expected text is built from the system's
    // own error code and does not depend on the system's language.
    const ui::UniqueHandle probe(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8,
                                                    ui::wide(SharedRecord::name()).c_str()));
    ASSERT_FALSE(probe);
    const std::string systemText = ui::systemErrorText(GetLastError());
    try {
      TadpInstanceControl guard(ours.get());
      ADD_FAILURE() << "the guard was made";
    } catch (const ui::AppError& error) {
      EXPECT_EQ(error.what(), "Cannot create the record that Zentaro shares between its copies: " + systemText);
    }
  }
  // The mutex has gone with its block. This guard can be made only if the failed constructor also
  // released the one place per process.
  TadpInstanceControl afterwards(ours.get());
  EXPECT_TRUE(afterwards.registered());
}

struct ForwardCase {
  const char* situation;
  int showCommand;
  // A maximised window must stay maximised: restoring it regardless of its state would shrink it
  // to its normal size.
  bool zoomedAfter;
};

TEST(InstanceGuard, BringsTheLastCopyForwardRestoringItOnlyFromMinimised) {
  constexpr ForwardCase kCases[] = {
      {"minimised", SW_SHOWMINIMIZED, false},
      {"maximised", SW_SHOWMAXIMIZED, true},
  };
  const ui::UniqueWindow ours = makeWindow("this copy");
  for (const ForwardCase& c : kCases) {
    SCOPED_TRACE(c.situation);
    // New windows for each row, because the guard changes the state of the one it brings forward.
    const ui::UniqueWindow other = makeWindow("the copy that registered last");
    const ui::UniqueWindow front = makeWindow("in front");
    ShowWindow(other.get(), c.showCommand);
    ShowWindow(front.get(), SW_SHOWNORMAL);
    SetForegroundWindow(front.get());
    // Without this the last check would prove nothing, since `other` might have been in front from
    // the start.
    ASSERT_EQ(GetForegroundWindow(), front.get());

    // The record names `other` as the last copy and takes the only place, so the guard below is
    // refused and has a window to bring forward.
    const SharedRecord record = SharedRecord::created(handleValue(other.get()), 1);
    TadpInstanceControl guard(ours.get());
    ASSERT_FALSE(guard.registered());
    guard.bringLastInstanceForward();
    EXPECT_FALSE(IsIconic(other.get()));
    EXPECT_EQ(IsZoomed(other.get()) != FALSE, c.zoomedAfter);
    EXPECT_TRUE(IsWindowVisible(other.get()));
    EXPECT_EQ(GetForegroundWindow(), other.get());
  }
}

// Copies of this test program that reach their guards at the same moment,
// lined up through four named objects: each copy reports `ready` and waits
// for `go`; then reports `passed` and keeps its guard until `done`, so that
// no place is given back while another copy still checks.
constexpr char kRaceVariable[] = "ZENTARO_GUARD_RACE";
// Also the upper limit of both semaphores, which therefore have room for one report from each
// copy.
constexpr int kRacers = 10;
// Neither code is one that GoogleTest returns (0 or 1) nor the 99 of a terminated copy, so a copy
// that skipped, failed or was stopped cannot pass for an answer.
constexpr DWORD kRegisteredExit = 100;
constexpr DWORD kRefusedExit = 101;

// Semaphores count the reports coming from the copies; manual-reset events let all the waiting
// copies through with one SetEvent and stay set for any that reach the wait late.
struct RaceGate {
  static RaceGate create(const std::string& name) {
    return {ui::UniqueHandle(CreateSemaphoreW(nullptr, 0, kRacers, ui::wide(name + " ready").c_str())),
            ui::UniqueHandle(CreateEventW(nullptr, TRUE, FALSE, ui::wide(name + " go").c_str())),
            ui::UniqueHandle(CreateSemaphoreW(nullptr, 0, kRacers, ui::wide(name + " passed").c_str())),
            ui::UniqueHandle(CreateEventW(nullptr, TRUE, FALSE, ui::wide(name + " done").c_str()))};
  }
  // Opens without creating, so a wrong name gives empty handles, which `complete` detects. Each
  // handle asks only for the right its user needs: releasing a semaphore or waiting for an event.
  static RaceGate open(const std::string& name) {
    return {ui::UniqueHandle(OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, ui::wide(name + " ready").c_str())),
            ui::UniqueHandle(OpenEventW(SYNCHRONIZE, FALSE, ui::wide(name + " go").c_str())),
            ui::UniqueHandle(OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, ui::wide(name + " passed").c_str())),
            ui::UniqueHandle(OpenEventW(SYNCHRONIZE, FALSE, ui::wide(name + " done").c_str()))};
  }
  bool complete() const { return ready && go && passed && done; }

  // `create` and `open` fill these by position, so their order must match the two braced lists.
  ui::UniqueHandle ready;
  ui::UniqueHandle go;
  ui::UniqueHandle passed;
  ui::UniqueHandle done;
};

// One racing copy, run only by the race below. Its exit code is its answer.
TEST(InstanceGuardRace, DISABLED_RacingCopy) {
  // The longest name the race makes is 31 characters: 19 of fixed text, up to 10 digits of process
  // id, a dash and the round. A result of 0 means the variable is not set.
  wchar_t name[128]{};
  if (!GetEnvironmentVariableW(ui::wide(kRaceVariable).c_str(), name, static_cast<DWORD>(std::size(name))))
    GTEST_SKIP() << "run only by the race";
  const RaceGate gate = RaceGate::open(ui::narrow(name));
  ASSERT_TRUE(gate.complete());
  ReleaseSemaphore(gate.ready.get(), 1, nullptr);
  ASSERT_EQ(WaitForSingleObject(gate.go.get(), 30000), WAIT_OBJECT_0);
  // No window is needed here, as only the outcome of registering is asked for.
  const TadpInstanceControl guard(nullptr);
  ReleaseSemaphore(gate.passed.get(), 1, nullptr);
  // The result is ignored on purpose of the answer below: even after a timeout the copy can still
  // report how its guard decided.
  WaitForSingleObject(gate.done.get(), 30000);
  // Ends the process inside the test, so that GoogleTest's own result does not replace the answer.
  // The guard's destructor does not run; the system closes the copy's handles instead.
  ExitProcess(guard.registered() ? kRegisteredExit : kRefusedExit);
}

// Starts this same executable with a filter for the one disabled test. The copy inherits the
// environment, which carries the name of the gate, so the variable must be set before a Racer is
// made.
class Racer {
 public:
  Racer() {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    // Kept in a variable of its own because CreateProcessW may write to the command line it is
    // given.
    std::wstring commandLine = ui::wide("\"" + ExePath() +
                                        "\" --gtest_also_run_disabled_tests "
                                        "--gtest_filter=InstanceGuardRace.DISABLED_RacingCopy");
    // Detached: the copies' own test output would only clutter this one's.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                        &startup, &info))
      throw std::runtime_error("cannot start a racing copy");
    CloseHandle(info.hThread);
    process_.reset(info.hProcess);
  }
  ~Racer() {
    // A wait of 0 only asks whether the copy still runs. This ends copies left at the gate when a
    // failed ASSERT leaves the race early.
    if (WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) TerminateProcess(process_.get(), 99);
  }
  Racer(const Racer&) = delete;
  Racer& operator=(const Racer&) = delete;

  // Empty both when the copy is still running after the timeout and when its code cannot be read.
  std::optional<DWORD> exitCode(int timeoutMs) const {
    DWORD code = 0;
    if (WaitForSingleObject(process_.get(), static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process_.get(), &code))
      return std::nullopt;
    return code;
  }

 private:
  ui::UniqueHandle process_;
};

// Each successful wait takes one report off the semaphore. The 30 seconds apply to each report,
// not to all of them together.
bool acquire(HANDLE semaphore, int times) {
  for (int i = 0; i < times; ++i)
    if (WaitForSingleObject(semaphore, 30000) != WAIT_OBJECT_0) return false;
  return true;
}

// A lost race shows only sometimes, so the copies race several times.
TEST(InstanceGuardRace, GuardsCheckingAtTheSameMomentLetExactlyOneIn) {
  constexpr int kRounds = 3;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    // The process id and round give each round its own objects, so a `go` event already set in one
    // round cannot let the next round's copies through early.
    const std::string name =
        "Zentaro guard race " + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(round);
    const RaceGate gate = RaceGate::create(name);
    ASSERT_TRUE(gate.complete());
    SetEnvironmentVariableW(ui::wide(kRaceVariable).c_str(), ui::wide(name).c_str());
    std::vector<std::unique_ptr<Racer>> racers;
    for (int i = 0; i < kRacers; ++i) racers.push_back(std::make_unique<Racer>());
    // The copies received their own environment when they were created, so clearing the variable
    // here does not affect them, and processes started later do not inherit it.
    SetEnvironmentVariableW(ui::wide(kRaceVariable).c_str(), nullptr);

    ASSERT_TRUE(acquire(gate.ready.get(), kRacers)) << "not every copy got to the gate";
    SetEvent(gate.go.get());
    // Waiting for all ten reports before setting `done` keeps the registered copy's place taken
    // until the last guard has decided.
    ASSERT_TRUE(acquire(gate.passed.get(), kRacers)) << "not every copy got past its guard";
    SetEvent(gate.done.get());
    std::map<DWORD, int> exits;
    // Waits for each copy to end, which also lets the shared record vanish before the next round.
    // A copy without an answer is entered as STILL_ACTIVE.
    for (const auto& racer : racers) ++exits[racer->exitCode(30000).value_or(STILL_ACTIVE)];
    // Comparing the whole map catches any other outcome too: the expected result is one exit with
    // 100 and nine with 101, and a crash would add a third key.
    EXPECT_EQ(exits, (std::map<DWORD, int>{{kRegisteredExit, 1}, {kRefusedExit, kRacers - 1}}));
  }
}

// Every file of a folder with its contents; the program itself only by its
// size, so that a failure message stays readable.
std::map<std::string, std::string> folderContents(const std::string& folder) {
  std::map<std::string, std::string> files;
  WIN32_FIND_DATAW found{};
  // The pattern is appended directly, so `folder` must end with a separator.
  HANDLE search = FindFirstFileW(ui::wide(folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    // In a do-while loop `continue` goes to the condition, so the search still moves on to the
    // next entry.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    // The entry is made before the file is opened, so a file that cannot be read still appears,
    // with empty contents.
    std::string& contents = files[ui::narrow(found.cFileName)];
    if (lstrcmpiW(found.cFileName, L"Zentaro.exe") == 0) {
      contents = std::to_string(found.nFileSizeLow) + " bytes";
      continue;
    }
    // Shares reading, writing and deleting, so that a file a running Zentaro has open can be read,
    // and Zentaro can go on using it meanwhile.
    const ui::UniqueHandle file(CreateFileW((ui::wide(folder) + found.cFileName).c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
    char buffer[4096];
    DWORD read = 0;
    while (file && ReadFile(file.get(), buffer, sizeof(buffer), &read, nullptr) && read) contents.append(buffer, read);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return files;
}

// What one process shows of itself while it runs: its top-level windows and
// whether any of them was visible or had a tray icon.
class WindowWatch {
 public:
  explicit WindowWatch(DWORD process) : process_(process) {}

  // Looks until the process has ended or `timeoutMs` passed; true if it ended.
  bool untilExit(const ZentaroProcess& watched, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (watched.running()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      EnumWindows(look, reinterpret_cast<LPARAM>(this));
      // A short pause, because a refused copy may live only briefly and its windows are seen only
      // by looking while they exist.
      Sleep(1);
    }
    return true;
  }

  // These three add up over all the looks: once something has been seen it stays recorded, even if
  // the window has gone by the next look.
  std::set<std::string> classes;
  bool anyVisible = false;
  bool anyTrayIcon = false;

 private:
  // EnumWindows takes a plain function, so the object travels in `data`. Returning TRUE for each
  // window keeps the enumeration going to its end.
  static BOOL CALLBACK look(HWND window, LPARAM data) {
    auto* watch = reinterpret_cast<WindowWatch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != watch->process_) return TRUE;
    watch->classes.insert(className(window));
    watch->anyVisible = watch->anyVisible || IsWindowVisible(window);
    watch->anyTrayIcon = watch->anyTrayIcon || trayIconExists(window);
    return TRUE;
  }

  DWORD process_;
};

// Whether start-up has got as far as the first-run notice, the last window
// it creates: every settings file it writes on its own is written by then.
bool pastStartUp(const ZentaroProcess& zentaro) { return zentaro.waitForWindow("Tfmessage", 0) != nullptr; }

// Started, with its tray icon, and done with start-up; the tray form.
HWND waitUntilSettled(const ZentaroProcess& zentaro) {
  const HWND tray = zentaro.waitForWindow("TStartForm");
  // The steps run in this order and stop at the first that fails, so a null result covers a
  // missing form, a missing icon and an unfinished start-up alike.
  if (!tray || !waitUntil([&] { return trayIconExists(tray); }) || !waitForStartUp(zentaro)) return nullptr;
  return tray;
}

TEST(SingleInstance, SecondStartChangesNothingEndsByItselfAndLeavesTheFirstRunning) {
  TempFolder folder;
  ZentaroProcess first(folder.path());
  const HWND tray = waitUntilSettled(first);
  ASSERT_NE(tray, nullptr) << "the first copy did not start";
  // Taken only after start-up, when the first copy has written its files; an earlier snapshot
  // would blame the second copy for them.
  const auto filesBefore = folderContents(folder.path());

  ZentaroProcess second(folder.path(), Launch::existingExe);
  // Bound to the second process, because the first one has a TStartForm and a tray icon of its
  // own.
  WindowWatch seen(second.id());
  ASSERT_TRUE(seen.untilExit(second, 15000)) << "the second copy still runs";
  EXPECT_EQ(second.exitCode(), 0u);
  EXPECT_FALSE(seen.classes.contains("TStartForm"));
  EXPECT_FALSE(seen.anyVisible);
  EXPECT_FALSE(seen.anyTrayIcon);
  EXPECT_EQ(folderContents(folder.path()), filesBefore);

  EXPECT_TRUE(first.running());
  EXPECT_TRUE(trayIconExists(tray));
  // The same handle shows that the first copy kept its tray form rather than making a new one.
  EXPECT_EQ(first.waitForWindow("TStartForm", 0), tray);
}

// The record's name is derived from the path of the executable, so copies in two folders count
// separately. Both must still run at the end: the newcomer is accepted and the first is not
// disturbed.
TEST(SingleInstance, CopyInAnotherFolderIsNotRefused) {
  TempFolder folder;
  TempFolder otherFolder;
  ZentaroProcess first(folder.path());
  ASSERT_NE(waitUntilSettled(first), nullptr);

  ZentaroProcess other(otherFolder.path());
  EXPECT_NE(waitUntilSettled(other), nullptr) << "the copy in another folder was refused";
  EXPECT_TRUE(other.running());
  EXPECT_TRUE(first.running());
}

TEST(SingleInstance, TenStartsAtOnceLeaveExactlyOneRunning) {
  TempFolder folder;
  // Copied once beforehand, so that the ten starts share one path, and with it one record, and
  // none has to write the file while another runs it.
  ASSERT_TRUE(
      CopyFileW(ui::wide(buildFolder() + "Zentaro.exe").c_str(), ui::wide(folder.file("Zentaro.exe")).c_str(), FALSE));

  const auto start = std::chrono::steady_clock::now();
  std::vector<std::unique_ptr<ZentaroProcess>> copies;
  for (int i = 0; i < 10; ++i) copies.push_back(std::make_unique<ZentaroProcess>(folder.path(), Launch::existingExe));
  const auto allStarted = std::chrono::steady_clock::now();

  // Each copy either ends or gets through start-up; a second survivor
  // therefore shows at once rather than after a timeout.
  const auto settled = [](const std::unique_ptr<ZentaroProcess>& copy) {
    // The window is asked for with a timeout of 0, so polling one copy does not hold up the look
    // at the others.
    return !copy->running() || pastStartUp(*copy);
  };
  ASSERT_TRUE(waitUntil([&] { return std::ranges::all_of(copies, settled); }, 60000));
  const auto allSettled = std::chrono::steady_clock::now();

  const auto running = std::ranges::count_if(copies, [](const auto& copy) { return copy->running(); });
  ASSERT_EQ(running, 1);
  for (const auto& copy : copies) {
    if (copy->running()) {
      // Being alive is not enough: the survivor must also have its tray icon, while each of the
      // others must have ended with code 0.
      EXPECT_TRUE(trayIconExists(copy->waitForWindow("TStartForm", 0)));
    } else {
      EXPECT_EQ(copy->exitCode(), 0u);
    }
  }

  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  // The times are only printed and decide nothing about the test's result.
  std::printf("[ figures  ] ten starts: created in %lld ms, one left running after %lld ms\n",
              static_cast<long long>(duration_cast<milliseconds>(allStarted - start).count()),
              static_cast<long long>(duration_cast<milliseconds>(allSettled - start).count()));
}

TEST(SingleInstance, StartAfterTheRunningCopyWasKilledIsAccepted) {
  TempFolder folder;
  // Optional, so that the process can be ended in the middle of the test while the folder with its
  // executable stays for the next start.
  auto first = std::make_optional<ZentaroProcess>(folder.path());
  ASSERT_NE(waitUntilSettled(*first), nullptr);
  // Its destructor ends it with TerminateProcess: no clean-up of its own
  // runs, and its count is never given back.
  first.reset();

  // Windows closes a killed process's handles, and a named mapping disappears with its last one,
  // so the count that was not given back goes with it. The test must therefore hold no handle to
  // the record itself.
  ZentaroProcess next(folder.path(), Launch::existingExe);
  EXPECT_NE(waitUntilSettled(next), nullptr) << "the start after the killed copy was refused";
  EXPECT_TRUE(next.running());
}

}  // namespace
