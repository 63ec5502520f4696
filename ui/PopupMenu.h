#pragma once
// A pop-up menu whose items carry their own click handlers and check marks.

#include <deque>
#include <functional>
#include <string>

#include "ui/Handles.h"

namespace ui {

class PopupMenu;

class MenuItem {
 public:
  UINT id() const noexcept { return id_; }
  const std::string& caption() const noexcept { return caption_; }
  bool checked() const noexcept { return checked_; }
  void setChecked(bool checked);
  bool enabled() const noexcept { return enabled_; }
  // A greyed item shows, but cannot be chosen.
  void setEnabled(bool enabled);

  std::function<void()> onClick;

 private:
  friend class PopupMenu;
  MenuItem(HMENU menu, UINT id, std::string caption) : menu_(menu), id_(id), caption_(std::move(caption)) {}

  HMENU menu_;
  UINT id_;
  std::string caption_;
  bool checked_ = false;
  bool enabled_ = true;
};

class PopupMenu {
 public:
  PopupMenu();

  // Caption "-" makes a separator.
  MenuItem& add(const std::string& caption, std::function<void()> onClick = {});

  // Shows the menu at a screen point and runs the chosen item's handler.
  // The owner becomes the foreground window first, as a menu of a tray
  // icon needs in order to close when the user clicks elsewhere.
  void popup(HWND owner, POINT at);

  // Runs the handler of the item with this command id; false if none is ours.
  bool dispatch(UINT id);

  HMENU handle() const noexcept { return menu_.get(); }

 private:
  UniqueMenu menu_;
  std::deque<MenuItem> items_;
};

}  // namespace ui
