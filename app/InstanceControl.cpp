#include "app/InstanceControl.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <utility>

#include "app/FileIdentity.h"
#include "app/InstanceName.h"
#include "app/SessionOnlyAccess.h"
#include "core/Globals.h"
#include "ui/Errors.h"
#include "ui/WideText.h"

namespace {

// What every copy of one executable shares. The layout is fixed: copies of
// different builds of the program read each other's record.
struct SharedRecord {
  std::uint32_t lastInstance;  // application window of the copy that registered last
  std::uint32_t count;         // copies registered now
};
static_assert(sizeof(SharedRecord) == 8);

// A mapping name never holds a space, so this name cannot meet the mapping of
// some other executable in the system's one namespace of named objects.
std::string mutexNameFor(const std::string& mappingName) { return mappingName + " guard"; }

// The guard is held only while two words of the record are read and
// written. A copy that keeps it longer than this hangs, and every later
// start would hang behind it.
constexpr DWORD kGuardWaitMs = 5000;

// Copies started at the same moment must not both read a count below the
// limit, so reading and changing the record happen under a mutex. A copy
// killed while holding it leaves it abandoned; the record is two words
// written after the read, so taking it over is safe.
class RecordLock {
 public:
  explicit RecordLock(HANDLE mutex) noexcept : mutex_(mutex) {
    const DWORD result = WaitForSingleObject(mutex, kGuardWaitMs);
    owned_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    timedOut_ = result == WAIT_TIMEOUT;
  }
  ~RecordLock() {
    if (owned_) ReleaseMutex(mutex_);
  }
  RecordLock(const RecordLock&) = delete;
  RecordLock& operator=(const RecordLock&) = delete;
  bool owned() const noexcept { return owned_; }
  bool timedOut() const noexcept { return timedOut_; }

 private:
  HANDLE mutex_;
  bool owned_ = false;
  bool timedOut_ = false;
};

// A named object of ours that exists but may not be opened was made by a
// copy with rights this one lacks.
void throwIfOutOfReach() {
  if (GetLastError() == ERROR_ACCESS_DENIED) throw OtherCopyOutOfReach();
}

}  // namespace

OtherCopyNotAnswering::OtherCopyNotAnswering()
    : std::runtime_error(
          "Another copy of Zentaro does not answer. End it in Task Manager (Zentaro.exe), then start Zentaro "
          "again.") {}

OtherCopyOutOfReach::OtherCopyOutOfReach()
    : std::runtime_error("Zentaro is already running as administrator and cannot be controlled from here.") {}

// A second guard would count its process twice and then refuse it.
TadpInstanceControl::OnlyGuard::OnlyGuard() {
  if (instanceGuardExists().exchange(true))
    throw ui::AppError("Only one copy of this component can be dropped on a form!");
}

TadpInstanceControl::OnlyGuard::~OnlyGuard() { instanceGuardExists() = false; }

TadpInstanceControl::TadpInstanceControl(HWND applicationWindow, bool Enabled, std::uint32_t MaxInstances,
                                         TMaxInstancesReachedEvent OnMaxInstancesReached)
    : enabled_(Enabled),
      maxInstances_(MaxInstances),
      OnMaxInstancesReached(std::move(OnMaxInstancesReached)),
      mappingName_(mappingNameFor(ExeFinalPath())) {
  if (!enabled_) return;
  if (const std::optional<std::uint32_t> lastInstance = enter(applicationWindow)) refuse(*lastInstance);
}

// The mapping stays open for the whole run: that keeps the record alive, and
// when the last copy ends, however it ends, the system frees it, so a copy
// that crashed never blocks later starts.
//
// The name is made from the file's final path, so that every spelling of
// its path (case, short names, a second drive letter) meets the same record.
// The names reach the system in UTF-16, so a folder outside the ANSI code
// page still gives each executable a name of its own; an all-ASCII path
// gives the same characters as ever, so earlier builds find this record. The
// names are made before the calls, so freeing them cannot touch the error
// code read afterwards.
std::optional<std::uint32_t> TadpInstanceControl::enter(HWND applicationWindow) {
  const std::wstring mutexName = ui::wide(mutexNameFor(mappingName_));
  const std::wstring mappingName = ui::wide(mappingName_);
  SessionOnlyAccess mutexAccess(MUTEX_ALL_ACCESS);
  mutex_.reset(CreateMutexW(mutexAccess.attributes(), FALSE, mutexName.c_str()));
  if (!mutex_) {
    throwIfOutOfReach();
    ui::throwLastError("Cannot create the guard that lets Zentaro run only once");
  }
  const RecordLock lock(mutex_.get());
  if (lock.timedOut()) throw OtherCopyNotAnswering();
  if (!lock.owned()) ui::throwLastError("Cannot take the guard that lets Zentaro run only once");

  SessionOnlyAccess mappingAccess(FILE_MAP_ALL_ACCESS);
  mapping_.reset(CreateFileMappingW(INVALID_HANDLE_VALUE, mappingAccess.attributes(), PAGE_READWRITE, 0,
                                    sizeof(SharedRecord), mappingName.c_str()));
  if (!mapping_) {
    throwIfOutOfReach();
    ui::throwLastError("Cannot create the record that Zentaro shares between its copies");
  }
  const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  view_.reset(MapViewOfFile(mapping_.get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(SharedRecord)));
  if (!view_) {
    throwIfOutOfReach();
    ui::throwLastError("Cannot read the record that Zentaro shares between its copies");
  }

  auto& record = *static_cast<SharedRecord*>(view_.get());
  if (existed && record.count >= maxInstances_) return record.lastInstance;
  record.lastInstance = ui::handleValue(applicationWindow);
  record.count = existed ? record.count + 1 : 1;
  return std::nullopt;
}

void TadpInstanceControl::refuse(std::uint32_t lastInstance) {
  registered_ = false;
  lastInstanceHandle_ = ui::windowOfValue(lastInstance);
  if (OnMaxInstancesReached) OnMaxInstancesReached(*this, lastInstance);
}

// A count someone else already brought to zero must not wrap round to four
// billion, which would refuse every later start.
TadpInstanceControl::~TadpInstanceControl() {
  if (!enabled_ || !registered_ || !view_) return;
  const RecordLock lock(mutex_.get());
  if (!lock.owned()) return;
  auto& record = *static_cast<SharedRecord*>(view_.get());
  if (record.count > 0) --record.count;
}

HWND TadpInstanceControl::runningCopy() {
  const std::string mappingName = mappingNameFor(ExeFinalPath());
  const ui::UniqueHandle mutex(OpenMutexW(SYNCHRONIZE, FALSE, ui::wide(mutexNameFor(mappingName)).c_str()));
  if (!mutex) {
    throwIfOutOfReach();
    return nullptr;
  }
  const RecordLock lock(mutex.get());
  if (lock.timedOut()) throw OtherCopyNotAnswering();
  if (!lock.owned()) return nullptr;
  const ui::UniqueHandle mapping(OpenFileMappingW(FILE_MAP_READ, FALSE, ui::wide(mappingName).c_str()));
  if (!mapping) {
    throwIfOutOfReach();
    return nullptr;
  }
  const ui::UniqueView view(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, sizeof(SharedRecord)));
  if (!view) return nullptr;
  const auto& record = *static_cast<const SharedRecord*>(view.get());
  if (record.count == 0) return nullptr;
  const HWND window = ui::windowOfValue(record.lastInstance);
  return IsWindow(window) ? window : nullptr;
}

void TadpInstanceControl::bringLastInstanceForward() const {
  if (!lastInstanceHandle_) return;
  if (IsIconic(lastInstanceHandle_)) ShowWindow(lastInstanceHandle_, SW_RESTORE);
  SetForegroundWindow(lastInstanceHandle_);
}
