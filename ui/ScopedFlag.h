#pragma once
// Raises a flag for the life of a scope and lowers it on every way out,
// exceptions included: the guard against re-entering work that processes
// messages.

namespace ui {

class ScopedFlag {
 public:
  explicit ScopedFlag(bool& flag) noexcept : flag_(flag) { flag_ = true; }
  ~ScopedFlag() { flag_ = false; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;

 private:
  bool& flag_;
};

}  // namespace ui
