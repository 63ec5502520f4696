/*
 * Looks up the system's message for a Windows error code and throws it as an AppError, using the
 * bare number when no message is found.
 */
#include "ui/Errors.h"
#include "ui/WideText.h"

namespace ui {

std::string systemErrorText(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string text = length ? narrow(std::wstring_view(buffer, length)) : "System error " + std::to_string(code) + ".";
  // FormatMessageW allocated this buffer itself, so it must go back through LocalFree.
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

void throwLastError(const std::string& context) {
  // Fetched first, since later system calls may overwrite the code.
  const std::string reason = systemErrorText(GetLastError());
  throw AppError(context.empty() ? reason : context + ": " + reason);
}

}  // namespace ui
