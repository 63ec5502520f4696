/*
 * Turns starting at logon on and off through one value in the current user's registry. enabled()
 * reads the stored command and has commandNames() compare it with this executable's path, enable()
 * writes what commandFor() builds, and disable() removes it. No state is kept here, so each call
 * opens the key afresh and sees the registry as it is then.
 */
#include "app/Autostart.h"

#include <optional>

#include "app/AutostartCommand.h"
#include "core/AppFolder.h"
#include "ui/Errors.h"
#include "ui/Registry.h"

namespace autostart {

namespace {
[[noreturn]] void fail(const char* what, LSTATUS status) {
  throw ui::AppError(std::string(what) + ": " + ui::systemErrorText(static_cast<DWORD>(status)));
}
}  // namespace

bool enabled() {
  std::optional<ui::RegistryKey> key;
  if (ui::RegistryKey::openCurrentUser(kRunKey, ui::RegistryKey::Mode::open, key) != ERROR_SUCCESS) return false;
  const std::optional<std::string> command = key->readString(kRunValue);
  // An entry that names another path reads as off, and enable() then overwrites it.
  return command && commandNames(*command, ExePath());
}

void enable() {
  std::optional<ui::RegistryKey> key;
  if (LSTATUS status = ui::RegistryKey::openCurrentUser(kRunKey, ui::RegistryKey::Mode::create, key))
    fail("Cannot open the autostart key", status);
  if (LSTATUS status = key->writeString(kRunValue, commandFor(ExePath())))
    fail("Cannot write the autostart entry", status);
}

void disable() {
  std::optional<ui::RegistryKey> key;
  LSTATUS status = ui::RegistryKey::openCurrentUser(kRunKey, ui::RegistryKey::Mode::open, key);
  // Without the key there can be no value, so nothing is left to delete.
  if (status == ERROR_FILE_NOT_FOUND) return;
  if (status != ERROR_SUCCESS) fail("Cannot open the autostart key", status);
  status = key->deleteValue(kRunValue);
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) fail("Cannot delete the autostart entry", status);
}

}  // namespace autostart
