#include "ui/Registry.h"

#include <vector>

namespace ui {

namespace {
constexpr REGSAM kAccess = KEY_READ | KEY_WRITE | KEY_WOW64_64KEY;
}

LSTATUS RegistryKey::openCurrentUser(const std::string& path, Mode mode, std::optional<RegistryKey>& key) {
  HKEY raw = nullptr;
  const LSTATUS status = mode == Mode::create ? RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, kAccess,
                                                                nullptr, &raw, nullptr)
                                              : RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, kAccess, &raw);
  if (status == ERROR_SUCCESS) key.emplace(RegistryKey(raw));
  return status;
}

LSTATUS RegistryKey::writeString(const std::string& name, const std::string& value) const {
  return RegSetValueExA(key_.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>(value.size() + 1));
}

LSTATUS RegistryKey::deleteValue(const std::string& name) const { return RegDeleteValueA(key_.get(), name.c_str()); }

std::optional<std::string> RegistryKey::readString(const std::string& name) const {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key_.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
  std::vector<char> data(size + 1, '\0');
  if (RegQueryValueExA(key_.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return std::string(data.data());
}

}  // namespace ui
