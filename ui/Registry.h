#pragma once
// The current user's registry hive. Each call reports the system's status
// code, so callers can show the system's reason when a step fails.

#include <windows.h>

#include <optional>
#include <string>

#include "ui/Handles.h"

namespace ui {

class RegistryKey {
 public:
  enum class Mode { open, create };

  // Opens HKEY_CURRENT_USER\<path> for reading and writing in the 64-bit
  // view of the registry (where the system looks for Run values).
  static LSTATUS openCurrentUser(const std::string& path, Mode mode, std::optional<RegistryKey>& key);

  LSTATUS writeString(const std::string& name, const std::string& value) const;
  LSTATUS deleteValue(const std::string& name) const;
  std::optional<std::string> readString(const std::string& name) const;

 private:
  explicit RegistryKey(HKEY key) : key_(key) {}
  UniqueKey key_;
};

}  // namespace ui
