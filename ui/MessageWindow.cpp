/*
 * Offers a message to the owner's handler first; without a handler, or when it gives no answer,
 * Control's own handling takes the message.
 */
#include "ui/MessageWindow.h"

#include <utility>

namespace ui {

MessageWindow::MessageWindow(const char* className, Handler handler) : handler_(std::move(handler)) {
  createOwnWindow(className, WS_POPUP, 0, {0, 0, 0, 0}, {});
}

LRESULT MessageWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (handler_)
    if (const std::optional<LRESULT> answer = handler_(message, wParam, lParam)) return *answer;
  return Control::handleMessage(message, wParam, lParam);
}

}  // namespace ui
