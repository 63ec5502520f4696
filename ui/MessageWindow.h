#pragma once
// A hidden top-level window of our own for an owner that is no window but
// needs one: a target for posted messages, timers and hot keys. Being
// top-level, it also hears what the system sends every such window (the
// display's changes), which a message-only window would not.

#include <windows.h>

#include <functional>
#include <optional>

#include "ui/Control.h"

namespace ui {

class MessageWindow : private Control {
 public:
  // Answers a message it handles; nothing leaves it to the default handling.
  using Handler = std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)>;

  MessageWindow(const char* className, Handler handler);

  using Control::handle;

 private:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  Handler handler_;
};

}  // namespace ui
