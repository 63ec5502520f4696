#pragma once
// The lock's choice, with no window around it: the mode, the user rectangle,
// the target window and the remembered program with their options,
// whether the choice is confirmed, and the monitors a mode can name. The
// settings window shows and edits it; the engine follows it; the command
// line and the shortcuts change it directly. Free of any system call, so
// its rules are tested natively.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lock/LockModes.h"
#include "lock/MonitorIdentity.h"
#include "lock/WindowArea.h"
#include "ui/Geometry.h"

// Edges of the user rectangle in screen pixels, named as the settings file
// names them.
struct UserRect {
  int32_t x1 = 0;  // left
  int32_t x2 = 0;  // right
  int32_t y1 = 0;  // top
  int32_t y2 = 0;  // bottom

  static UserRect of(const ui::Rect& r) noexcept { return {r.left, r.right, r.top, r.bottom}; }
  ui::Rect rect() const noexcept { return {x1, y1, x2, y2}; }
  bool operator==(const UserRect&) const = default;
};

namespace lock {

// A window of the system, as the choice keeps it: the handle, untouched.
using WindowId = void*;

// Why a mode cannot be chosen.
enum class Refusal {
  none,
  noSuchMonitor,  // monitor 2 with a single monitor, monitor 3 with two
  noWindow,       // the window lock with no live window and no program
};

// What a change touched, so a view redraws only that.
enum class ChoiceChange { mode, userRect, target, options };

class LockChoice {
 public:
  using Listener = std::function<void(ChoiceChange)>;
  // Whether a window still exists; the system's answer in the program, a
  // fake in the tests.
  using WindowCheck = std::function<bool(WindowId)>;

  explicit LockChoice(WindowCheck windowExists = {});

  // The mode the lock holds; nothing when none is chosen (a window lock
  // whose window has gone).
  std::optional<Mode> mode() const noexcept { return mode_; }
  // The mode the tray tip names: what the settings file gave at start-up or
  // the last confirmed or commanded mode. Kept apart from `mode`, since a
  // box clicked and left without OK changes the mode but not the tip.
  int32_t tipMode() const noexcept { return tipMode_; }
  bool confirmed() const noexcept { return confirmed_; }
  const UserRect& userRect() const noexcept { return userRect_; }
  // The user's own rectangle, as the settings window's four fields hold it:
  // the user rectangle takes it when the area mode is chosen, and a
  // monitor's rectangle when a monitor mode is.
  const UserRect& fieldArea() const noexcept { return fieldArea_; }
  WindowId target() const noexcept { return target_; }
  bool targetExists() const;
  // The executable whose windows the window lock holds whenever one shows;
  // empty when only the chosen window counts.
  const std::string& rememberedProgram() const noexcept { return program_; }
  bool onlyInFront() const noexcept { return onlyInFront_; }
  bool lockToMonitor() const noexcept { return lockToMonitor_; }
  // "Inside the window only": the target's client area, without its title
  // bar, menu and borders.
  bool clientAreaOnly() const noexcept { return clientAreaOnly_; }
  // The part of the target the window lock holds. "Lock to its monitor"
  // holds the whole monitor, which the client area would not narrow.
  WindowPart targetPart() const noexcept {
    return clientAreaOnly_ && !lockToMonitor_ ? WindowPart::client : WindowPart::frame;
  }
  const std::vector<ui::Rect>& monitors() const noexcept { return monitors_; }
  // The same monitors with their identities.
  const std::vector<MonitorEntry>& monitorEntries() const noexcept { return entries_; }

  // The monitor a monitor mode names, numbered from 1 in the system's
  // order: 1 for monitor 1, the second box's monitor for monitor 2 (2, or
  // 3 and on with three monitors or more).
  std::size_t monitorNumber() const noexcept;
  std::size_t secondMonitor() const noexcept { return secondMonitor_; }
  // The identity of the screen the monitor mode chose; empty when none is
  // known (a file from before identities were kept).
  const std::string& monitorId() const noexcept { return monitorId_; }
  // Where the chosen screen is in the system's list now; nothing when it is
  // gone, or when no monitor mode is chosen.
  std::optional<std::size_t> chosenMonitorIndex() const;

  // Whether `mode` can be chosen now, and if not, why.
  Refusal refusalOf(Mode mode) const;
  bool offered(Mode mode) const { return refusalOf(mode) == Refusal::none; }

  // A choice made outside the settings window (a command, a shortcut): the
  // mode, the tip's mode and the rectangle it names (the fields' area or a
  // monitor's whole rectangle). Refused, changing nothing, when the mode is
  // not offered.
  Refusal choose(Mode mode, bool confirm);
  // The same for a monitor by its number: 1 is monitor 1, any other the
  // second box's mode with that monitor.
  Refusal chooseMonitor(std::size_t number, bool confirm);

  // The rectangle a mode names as the user rectangle: the fields' area, or
  // a monitor's whole rectangle wherever it stands; the window mode leaves
  // it.
  void takeAreaOf(Mode mode);
  // Back to the choice of a fresh start, the window check kept.
  void reset();

  // The settings window's edits, taken as they are.
  void setMode(std::optional<Mode> mode);
  void setTipMode(int32_t mode) noexcept { tipMode_ = mode; }
  void setConfirmed(bool confirmed) noexcept { confirmed_ = confirmed; }
  void setUserRect(const UserRect& rect);
  void setFieldArea(const UserRect& rect) noexcept { fieldArea_ = rect; }
  void setTarget(WindowId target);
  void setRememberedProgram(std::string program);
  void setOnlyInFront(bool on);
  void setLockToMonitor(bool on);
  void setClientAreaOnly(bool on);
  // The second box's monitor (2 to 9), as the settings file or the
  // settings window's drop-down gives it; the identity is the settings
  // file's, or the one of the screen at that number now.
  void setSecondMonitor(std::size_t number);
  // The monitor the settings file names: its number and identity. Without
  // an identity, the screen at that number now is taken, as a file from
  // before identities were kept always meant it.
  void restoreMonitor(std::size_t number, std::string id);
  // The system's monitors in its own order, with their identities, at
  // start-up and after every change of the display. A monitor mode whose
  // screen now has another number takes that number, so the boxes, the tip
  // and the file name it as the system does.
  void setMonitors(std::vector<ui::Rect> monitors, std::vector<std::string> ids = {});

  // The target has gone and no program is remembered: nothing is chosen.
  void forgetTarget();

  // One listener: the settings window, which shows the choice.
  void setListener(Listener listener) { listener_ = std::move(listener); }

 private:
  void changed(ChoiceChange change) const;
  void bindMonitorId();
  void followChosenScreen();

  WindowCheck windowExists_;
  std::optional<Mode> mode_;
  int32_t tipMode_ = static_cast<int32_t>(Mode::monitor1);
  bool confirmed_ = false;
  UserRect userRect_;
  UserRect fieldArea_;
  WindowId target_ = nullptr;
  std::string program_;
  bool onlyInFront_ = false;
  bool lockToMonitor_ = false;
  bool clientAreaOnly_ = false;
  std::vector<ui::Rect> monitors_;
  std::vector<MonitorEntry> entries_;
  std::size_t secondMonitor_ = kFirstOtherMonitor;
  std::string monitorId_;
  Listener listener_;
};

}  // namespace lock
