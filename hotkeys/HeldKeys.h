#pragma once
// Lets each hot key action act once per press: while a combination is held,
// the system keeps reporting it at the keyboard's repeat rate, and those
// reports are to be ignored until the combination has been let go.

#include <array>

#include "hotkeys/ShortCut.h"
#include "ui/Timer.h"

class HeldKeys {
 public:
  static constexpr std::size_t kActions = shortcut::kActionCount;

  HeldKeys();

  // True for the first report of a press of `shortCut` for `action`; false
  // for a report that arrives while that combination is still held since
  // the previous one.
  bool firstReport(int action, TShortCut shortCut);

 private:
  void poll();
  static bool held(TShortCut shortCut);

  std::array<TShortCut, kActions> holding_{};  // 0: not held
  ui::Timer poll_;
};
