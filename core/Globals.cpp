/*
 * Keeps each process-wide value in a function-local static, built at its accessor's first call.
 * The accessors return references, so callers change the one shared object. Initialisation order
 * between source files therefore does not matter.
 */
#include "core/Globals.h"

#include <windows.h>

LockState& lockState() {
  static LockState state;
  return state;
}

// A window handle of this run is checked with the system.
lock::LockChoice& lockChoice() {
  static lock::LockChoice choice([](lock::WindowId window) { return IsWindow(static_cast<HWND>(window)) != FALSE; });
  return choice;
}

lock::ProgramList& programList() {
  static lock::ProgramList list;
  return list;
}

PendingGrab& pendingGrab() {
  static PendingGrab grab;
  return grab;
}

PickerState& pickerState() {
  static PickerState state;
  return state;
}

Forms& forms() {
  static Forms all;
  return all;
}

uint32_t& pickerRebuilds() {
  static uint32_t count = 0;
  return count;
}

std::atomic<bool>& instanceGuardExists() {
  static std::atomic<bool> exists{false};
  return exists;
}
