#pragma once
// The system's drop-down list: one choice among fixed texts. A choice made
// by code reports nothing; the user's choice is reported.

#include <functional>
#include <optional>
#include <string>

#include "ui/Control.h"

namespace ui {

class ComboBox : public Control {
 public:
  // `bounds` is the closed box's; the open list takes `listRows` more rows.
  ComboBox(Control& parent, const Bounds& bounds, int listRows);

  void addChoice(const std::string& text);
  // Empties the list, its choice included.
  void clearChoices() noexcept;
  int choiceCount() const noexcept;
  std::string choiceText(int index) const;
  std::optional<int> choice() const noexcept;
  void setChoice(int index) noexcept;
  bool droppedDown() const noexcept;
  void closeList() noexcept;
  // The closed box's height in pixels, its border included.
  void setBoxHeight(int pixels) noexcept;

  std::function<void(int index)> onChange;

 protected:
  std::optional<LRESULT> reflected(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace ui
