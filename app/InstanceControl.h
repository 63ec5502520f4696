#pragma once
// The single-instance guard: copies of one executable count themselves in a
// small record shared through a named mapping, and a copy beyond the limit is
// refused and hands over to the one that registered last.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "ui/Handles.h"

// Another copy holds the guard and does not let go in time: it hangs, or
// some other program holds the guard's name.
struct OtherCopyNotAnswering : std::runtime_error {
  OtherCopyNotAnswering();
};

// The guard or the record is there but may not be opened: a copy running as
// administrator made them, and a normal start may neither read its record
// nor hand it commands.
struct OtherCopyOutOfReach : std::runtime_error {
  OtherCopyOutOfReach();
};

class TadpInstanceControl {
 public:
  // Raised in a refused process with the application window handle read
  // from the shared record.
  using TMaxInstancesReachedEvent = std::function<void(TadpInstanceControl& Sender, std::uint32_t LastInstanceHandle)>;

  // Runs the check at once. Throws ui::AppError if another guard exists in
  // this process, or with the system's text if the mapping cannot be made;
  // OtherCopyNotAnswering or OtherCopyOutOfReach when the copy already
  // running cannot be dealt with.
  explicit TadpInstanceControl(HWND applicationWindow, bool Enabled = true, std::uint32_t MaxInstances = 1,
                               TMaxInstancesReachedEvent OnMaxInstancesReached = {});
  // Gives this process's place back.
  ~TadpInstanceControl();
  TadpInstanceControl(const TadpInstanceControl&) = delete;
  TadpInstanceControl& operator=(const TadpInstanceControl&) = delete;

  bool Enabled() const noexcept { return enabled_; }
  std::uint32_t MaxInstances() const noexcept { return maxInstances_; }
  const std::string& mappingName() const noexcept { return mappingName_; }

  // False once this process has been refused.
  bool registered() const noexcept { return registered_; }
  // The application window of the copy that registered last, as read when
  // this process was refused; null otherwise.
  HWND lastInstanceHandle() const noexcept { return lastInstanceHandle_; }
  // Restores that window if it is minimised and makes it the foreground
  // window.
  void bringLastInstanceForward() const;

  // The application window of the copy of this executable that registered
  // last, read from the shared record without registering; null when no
  // copy runs. Lets a start that only hands commands over skip everything
  // a running copy needs. Throws as the constructor does when that copy
  // cannot be dealt with.
  static HWND runningCopy();

 private:
  // Marks the one guard a process may have; released with it.
  class OnlyGuard {
   public:
    OnlyGuard();
    ~OnlyGuard();
    OnlyGuard(const OnlyGuard&) = delete;
    OnlyGuard& operator=(const OnlyGuard&) = delete;
  };

  // Registers this process, or gives the handle of the copy that
  // registered last if the limit is reached.
  std::optional<std::uint32_t> enter(HWND applicationWindow);
  void refuse(std::uint32_t lastInstance);

  OnlyGuard only_;
  bool enabled_;
  std::uint32_t maxInstances_;
  TMaxInstancesReachedEvent OnMaxInstancesReached;
  std::string mappingName_;
  ui::UniqueHandle mutex_;
  ui::UniqueHandle mapping_;
  ui::UniqueView view_;
  bool registered_ = true;
  HWND lastInstanceHandle_ = nullptr;
};
