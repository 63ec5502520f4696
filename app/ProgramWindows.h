#pragma once
// The program's windows: each created once, in the fixed order, and taken
// down newest first. The entry point, the in-process tests and the benchmark
// all start Zentaro through this one sequence.

#include <functional>
#include <memory>
#include <vector>

#include "core/Globals.h"
#include "ui/Form.h"

class ProgramWindows {
 public:
  // Creates every window and runs its creation step; the first-run notice's
  // step may run a modal loop before this returns. `whenReady` runs once
  // start-up is over and the tray icon is up.
  explicit ProgramWindows(std::function<void()> whenReady = {});
  ~ProgramWindows();

  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

 private:
  struct Created {
    std::unique_ptr<ui::Form> window;
    std::function<void()> unregister;
  };

  // Creates the window and registers it in forms() through its slot, so the
  // windows made after it can reach it.
  template <class Window>
  Window& create(Window*& slot) {
    auto window = std::make_unique<Window>();
    Window& made = *window;
    slot = &made;
    created_.push_back({std::move(window), [&slot] { slot = nullptr; }});
    return made;
  }

  void takeDown() noexcept;
  static void readProgramList();

  std::vector<Created> created_;
};
