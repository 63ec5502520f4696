#pragma once
// The lock engine: keeps the pointer inside the area of the chosen mode while
// the lock is on. It steps eight times a second, at once when it switches
// on, and at once when its pointer watch or the target's window events see
// the area left or moved. It follows the LockChoice, and on top of it the
// ProgramList: while a listed program's window is in front, that row's lock
// holds instead. It asks the user through a ChoicePrompt and shows its state
// on a LockDisplay; it knows no window of the program.

#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lock/AreaHold.h"
#include "lock/FreeKeyWatch.h"
#include "lock/ListedFront.h"
#include "lock/LockChoice.h"
#include "lock/LockHost.h"
#include "lock/LockState.h"
#include "lock/PointerWatch.h"
#include "lock/ProgramList.h"
#include "lock/ProgramWatch.h"
#include "lock/TargetEvents.h"
#include "ui/MessageWindow.h"
#include "ui/Timer.h"

namespace lock {

class LockEngine {
 public:
  // Switches the benchmarks compare and stand-ins the tests set; the
  // defaults are the program's.
  struct Options {
    // Whether switching the lock on confines the pointer at once or only at
    // the timer's first tick.
    bool stepAtLockOn = true;
    // Whether a pointer seen outside the area by the mouse hook runs the
    // step at once, or only the timer does.
    bool restoreOnHook = true;
    // Whether the target window's moves, changes of the window in front and
    // new windows while a remembered program is awaited run the step at
    // once, or only the timer does.
    bool followWindowEvents = true;
    // Whether a step leaves an unchanged clip alone, or sets it every time.
    bool clipOnlyWhenChanged = true;
    // Whether another program's clip inside the area is left alone while
    // its window stays in front, or replaced by the area.
    bool leaveStricterClips = true;
    // The hook's installation; empty means the system's.
    PointerWatch::HookInstaller hookInstaller;
  };

  LockEngine(LockState& state, LockChoice& choice, const ProgramList& list, LockDisplay& display);
  LockEngine(const LockEngine&) = delete;
  LockEngine& operator=(const LockEngine&) = delete;

  Options& options() noexcept { return options_; }
  // The settings window, once it exists; no step runs before.
  void setPrompt(ChoicePrompt* prompt) noexcept { prompt_ = prompt; }

  // Whether the steps apply the choice: not while the user is choosing.
  bool armed() const noexcept { return armed_; }
  void setArmed(bool armed) noexcept { armed_ = armed; }

  // Installs the mouse hook; without it the program goes on, and says so.
  void start();

  bool locked() const noexcept { return locked_; }
  // Whether a mode can be chosen and locked to: the settings window has
  // confirmed the stored one.
  bool hasPrompt() const noexcept { return prompt_ != nullptr; }
  // The lock's switch, from the menu or the lock shortcut.
  void toggle();
  // One lock step and the choice of window events to hear.
  void step();
  // The timer's step: it also catches a release of the free key that the
  // keyboard hook never saw.
  void timerStep();
  // The tray tip for the stored mode and the switch.
  void showTip();
  // Why a shortcut changed nothing, from the tray icon.
  void showNotice(const std::string& text) { display_.showNotice(text); }
  // The pointer goes free now (the settings window opens).
  void releaseClip();
  // The program ends: the lock goes off for good, and the pointer is freed
  // from the clip the lock set; one another program set is left alone.
  void stop();
  // The choice changed outside the settings window (a command, a shortcut):
  // the tip names it and a lock that is on holds it at once.
  void choiceChanged();

  // "Move freely while held": the key, none by default.
  FreeKey freeKey() const noexcept { return freeKey_.key(); }
  void setFreeKey(FreeKey key) { freeKey_.setKey(key); }
  bool freeKeyHooked() const noexcept { return freeKey_.hooked(); }

  // The step's timer: on while the lock is.
  ui::Timer& timer() noexcept { return timer_; }

  std::size_t clipCalls() const noexcept { return hold_.clipCalls(); }
  // Whether another program's clip inside the area holds the pointer now.
  bool leavingStricterClip() const noexcept { return hold_.leavingStricterClip(); }
  WindowEventCounts windowEvents() const noexcept { return events_.counts(); }
  bool followingTarget() const noexcept { return events_.following(); }
  bool mouseHookInstalled() const noexcept { return watch_.installed(); }
  // Whether the lock is on and waits for the remembered program's window.
  bool waitingForProgram() const noexcept { return program_.waiting(); }
  // Whether the lock is on and waits for its chosen monitor to come back.
  bool waitingForMonitor() const noexcept { return locked_ && monitorGone_; }
  // The program whose row holds now; empty while none does.
  const std::string& heldProgram() const noexcept { return heldProgram_; }
  // Told whenever heldProgram() changes.
  void setHeldProgramListener(std::function<void()> listener) { heldProgramListener_ = std::move(listener); }
  // Program paths asked of the system to tell the listed program in front.
  std::size_t listLookups() const noexcept { return listed_.pathLookups(); }
  // New top-level windows reported while the lock waited, since start-up.
  std::size_t programWindowEvents() const noexcept { return program_.windowEvents(); }

 private:
  // The steps asked for between ticks, the look again after a click, and the
  // display's changes.
  std::optional<LRESULT> onWindowMessage(UINT message, WPARAM wParam);
  void setLocked(bool on);
  void lockOn(int32_t mode);
  // Every tray tip goes through here, so the lock's start can tell whether
  // its step showed one.
  void tip(const std::string& text);
  void lockStep();
  bool holdListedProgram();
  void holdRow(const ProgramRow& row, HWND front);
  void setHeldProgram(const std::string& program);
  void setFreeForList(bool free);
  void windowStep();
  void findRememberedTarget();
  void waitForProgram();
  void holdTarget(const std::optional<ui::Rect>& frame);
  bool stillLocking() const;
  bool targetInFront() const;
  void followTarget();
  void confine(const RECT& area);
  void freePointer();
  void releaseOwnClip();
  void clipToMonitor(std::size_t index);
  void holdChosenMonitor();
  void setMonitorGone(bool gone);
  void readMonitors();
  void displayChanged();
  HWND target() const noexcept { return static_cast<HWND>(choice_.target()); }

  LockState& state_;
  LockChoice& choice_;
  const ProgramList& list_;
  LockDisplay& display_;
  ChoicePrompt* prompt_ = nullptr;
  Options options_;
  bool locked_ = false;
  bool armed_ = false;
  bool stopped_ = false;
  bool stepping_ = false;
  bool stepAgain_ = false;           // a step was asked for while one ran
  bool monitorGone_ = false;         // the chosen monitor is not in the system's list
  std::vector<RECT> monitorPlaces_;  // the monitors' rectangles at the last read
  std::size_t tipsShown_ = 0;
  ui::Timer timer_{125, true};
  ui::MessageWindow window_;
  PointerWatch watch_;
  TargetEvents events_;
  ProgramWatch program_;
  FreeKeyWatch freeKey_;
  AreaHold hold_;
  ListedFront listed_;
  HWND heldRowWindow_ = nullptr;  // the window a row's window lock holds
  std::string heldProgram_;
  bool freeForList_ = false;  // "Only listed programs" frees the pointer now
  std::function<void()> heldProgramListener_;
};

}  // namespace lock
