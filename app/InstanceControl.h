#pragma once
// Stub: replaced by the single-instance guard.
#include <windows.h>
class TadpInstanceControl {
 public:
  explicit TadpInstanceControl(HWND) {}
  bool registered() const { return true; }
  void bringLastInstanceForward() const {}
};
