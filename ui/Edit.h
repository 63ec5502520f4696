#pragma once
// A single-line edit box, optionally read-only, flat, and with a hint shown
// as a tool tip.

#include <functional>
#include <string>

#include "ui/Colors.h"
#include "ui/Control.h"
#include "ui/Handles.h"
#include "ui/ToolTip.h"

namespace ui {

struct EditOptions {
  bool readOnly = false;
  bool flat = false;  // one thin line instead of the sunken 3-D edge
  COLORREF color = kWhite;
};

class Edit : public Control {
 public:
  Edit(Control& parent, const Bounds& bounds, const std::string& text, const EditOptions& options = {});

  void setHint(const std::string& hint);
  const std::string& hint() const noexcept { return hint_.text(); }

  // Sees every typed character first; false drops it.
  std::function<bool(char)> onKeyPress;

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::optional<LRESULT> reflected(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  UniqueBrush brush_;
  ToolTip hint_;
};

// The answer of an edit control's WM_CTLCOLOREDIT / WM_CTLCOLORSTATIC: its
// own colour; nothing for other messages.
std::optional<LRESULT> answerEditColour(UINT message, WPARAM wParam, COLORREF colour, HBRUSH brush);

}  // namespace ui
