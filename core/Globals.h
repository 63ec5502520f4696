#pragma once
// The program's process-wide values, each with its one home here: the lock
// choice the windows show and the lock engine follows, the windows themselves, and
// what one window hands another through a modal call. Only the
// user-interface thread touches them, except where a value says otherwise.

#include <atomic>
#include <cstdint>

#include "core/Forms.h"
#include "core/PendingGrab.h"
#include "core/PickerState.h"
#include "lock/LockChoice.h"
#include "lock/LockState.h"
#include "lock/ProgramList.h"

LockState& lockState();
// The lock's choice, which the windows show and edit and the engine follows.
lock::LockChoice& lockChoice();
// The list of programs with a lock each, which the Programs window edits and
// the engine follows.
lock::ProgramList& programList();
PendingGrab& pendingGrab();
PickerState& pickerState();
Forms& forms();

// Picker rebuilds started, the running one included. A rebuild that finds
// the count moved after it let messages through has been overtaken (by
// another activation or by the picker's end): it stops before it touches a
// tile the newer one has destroyed. It lives outside the picker, so the
// check holds even once the picker is gone.
uint32_t& pickerRebuilds();

// Whether a single-instance guard exists in this process: there may be one.
std::atomic<bool>& instanceGuardExists();
