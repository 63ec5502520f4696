/*
 * Opens keys of the current user and reads, writes or deletes their string values, converting to
 * and from the system's wide text. Reading gives no value on any failure, where the other calls
 * return a status.
 */
#include "ui/Registry.h"
#include "ui/WideText.h"

#include <vector>

namespace ui {

namespace {
constexpr REGSAM kAccess = KEY_READ | KEY_WRITE | KEY_WOW64_64KEY;
}

LSTATUS RegistryKey::openCurrentUser(const std::string& path, Mode mode, std::optional<RegistryKey>& key) {
  HKEY raw = nullptr;
  const std::wstring widePath = wide(path);
  const LSTATUS status = mode == Mode::create ? RegCreateKeyExW(HKEY_CURRENT_USER, widePath.c_str(), 0, nullptr, 0,
                                                                kAccess, nullptr, &raw, nullptr)
                                              : RegOpenKeyExW(HKEY_CURRENT_USER, widePath.c_str(), 0, kAccess, &raw);
  // On failure the caller's key stays as it was.
  if (status == ERROR_SUCCESS) key.emplace(RegistryKey(raw));
  return status;
}

LSTATUS RegistryKey::writeString(const std::string& name, const std::string& value) const {
  const std::wstring units = wide(value);
  // The size counts bytes and includes the terminator: "abc" takes 4 units, 8 bytes.
  return RegSetValueExW(key_.get(), wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(units.c_str()),
                        static_cast<DWORD>((units.size() + 1) * sizeof(wchar_t)));
}

LSTATUS RegistryKey::deleteValue(const std::string& name) const {
  return RegDeleteValueW(key_.get(), wide(name).c_str());
}

std::optional<std::string> RegistryKey::readString(const std::string& name) const {
  const std::wstring wideName = wide(name);
  DWORD type = 0;
  DWORD size = 0;
  // The first call fetches only the type and the size in bytes.
  if (RegQueryValueExW(key_.get(), wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return std::nullopt;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
  // The stored value need not end in a terminator: one more is kept.
  std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
  // A value that has outgrown the buffer since the first call makes this one fail, and so reads as
  // absent.
  if (RegQueryValueExW(key_.get(), wideName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return narrow(data.data());
}

}  // namespace ui
