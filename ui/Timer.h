#pragma once
// A timer with its own hidden message window, so it can tick for any form
// and be switched on and off independently. The window is made when the
// timer is first switched on.

#include <functional>

#include "ui/Control.h"

namespace ui {

class Timer : private Control {
 public:
  explicit Timer(UINT interval, bool enabled = true);
  ~Timer() override;

  UINT interval() const noexcept { return interval_; }
  void setInterval(UINT interval);
  bool enabled() const noexcept { return enabled_; }
  void setEnabled(bool enabled);

  std::function<void()> onTimer;

 private:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void restart();

  UINT interval_;
  bool enabled_;
};

}  // namespace ui
