/*
 * Keeps a system menu and a list of item objects in step through their command ids: the menu
 * reports the id chosen, and dispatch runs the matching item's handler.
 */
#include "ui/PopupMenu.h"

#include "ui/Errors.h"
#include "ui/WideText.h"

namespace ui {

namespace {
// Command ids are unique in the process, so one form can own several menus.
UINT nextCommandId = 100;
}  // namespace

void MenuItem::setChecked(bool checked) {
  checked_ = checked;
  CheckMenuItem(menu_, id_, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void MenuItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  EnableMenuItem(menu_, id_, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

PopupMenu::PopupMenu() : menu_(CreatePopupMenu()) {
  if (!menu_) throwLastError("Cannot create a menu");
}

MenuItem& PopupMenu::add(const std::string& caption, std::function<void()> onClick) {
  // A deque leaves its elements in place when it grows at the end, so the reference returned
  // outlasts later calls of add.
  MenuItem& item = items_.emplace_back(MenuItem(menu_.get(), nextCommandId++, caption));
  item.onClick = std::move(onClick);
  const UINT flags = caption == "-" ? MF_SEPARATOR : MF_STRING;
  if (!AppendMenuW(menu_.get(), flags, item.id(), wide(caption).c_str())) throwLastError("Cannot add a menu item");
  return item;
}

void PopupMenu::popup(HWND owner, POINT at) {
  SetForegroundWindow(owner);
  // TPM_RETURNCMD makes the call return the chosen id; 0 means that nothing was chosen.
  const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
      menu_.get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, owner, nullptr));
  // Without this empty message a tray icon's menu may close at once when next shown.
  PostMessageW(owner, WM_NULL, 0, 0);
  if (chosen) dispatch(chosen);
}

bool PopupMenu::dispatch(UINT id) {
  for (MenuItem& item : items_) {
    if (item.id() != id) continue;
    if (item.onClick) item.onClick();
    return true;
  }
  return false;
}

}  // namespace ui
