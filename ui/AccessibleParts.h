#pragma once
// What a screen reader finds in a control that draws several parts itself:
// each part is a simple accessible child of the control's client object,
// with a role, a name, a place and, if it does something, a default action.
// The accessibility libraries load at the first question a reader asks, so
// a program that is never read pays nothing for them.

#include <windows.h>

#include <optional>
#include <string>

namespace ui {

struct AccessiblePart {
  LONG role = 0;  // a ROLE_SYSTEM_ value
  std::string name;
  RECT area{};                             // in the control's client area
  const wchar_t* defaultAction = nullptr;  // null when the part does nothing
  // STATE_SYSTEM_ flags (checked, selected, focused); 0 for a part that only
  // shows something, which a reader is told it cannot change.
  LONG state = 0;
};

// The control's side: its own role and name, and its parts, numbered from 1.
class AccessibleSource {
 public:
  virtual LONG accessibleRole() const = 0;
  virtual std::string accessibleName() const = 0;
  virtual LONG partCount() const = 0;
  virtual AccessiblePart part(LONG id) const = 0;
  virtual void doDefaultAction(LONG id) = 0;

 protected:
  ~AccessibleSource() = default;
};

// Answers WM_GETOBJECT for one control. The accessible object may outlive
// the control in a reader's hands: when the control goes, the object is cut
// off from it and answers every later question with "disconnected".
class AccessibleParts {
 public:
  explicit AccessibleParts(AccessibleSource& source) noexcept : source_(source) {}
  ~AccessibleParts();
  AccessibleParts(const AccessibleParts&) = delete;
  AccessibleParts& operator=(const AccessibleParts&) = delete;

  // The answer for the client object; nothing for any other object, which
  // the system's default handling serves.
  std::optional<LRESULT> answer(HWND window, WPARAM wParam, LPARAM lParam);
  // Tells a listening reader that part `id` (0: the control) was renamed.
  static void nameChanged(HWND window, LONG id) noexcept;

 private:
  class Object;
  AccessibleSource& source_;
  Object* object_ = nullptr;
};

}  // namespace ui
