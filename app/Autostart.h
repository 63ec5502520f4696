#pragma once
// The autostart value under the current user's Run key, which makes the
// system start Zentaro at logon.

namespace autostart {

inline constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr char kRunValue[] = "Halvane-Zentaro";

// Whether the value exists and starts this executable.
bool enabled();
// Writes the value (creating the Run key if needed); throws ui::AppError
// with the system's reason when it cannot.
void enable();
// Deletes the value; a value that is already gone is no failure. Throws
// ui::AppError with the system's reason when it cannot.
void disable();

}  // namespace autostart
