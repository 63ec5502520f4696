#pragma once
// Errors that reach the application's error box. Window code throws these
// only where showing the box is the wanted outcome; expected failures are
// reported with bool or std::optional instead.

#include <windows.h>

#include <stdexcept>
#include <string>

namespace ui {

class AppError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The system's own text for an error code, without the trailing line break.
std::string systemErrorText(DWORD code);

// Throws AppError with the system's text for GetLastError(), prefixed by
// `context`, which says what failed ("Cannot write C:\x.cfg: Access denied.").
[[noreturn]] void throwLastError(const std::string& context);

}  // namespace ui
