#include "app/FileIdentity.h"

#include <string>

#include "app/InstanceName.h"
#include "core/AppFolder.h"
#include "ui/Handles.h"
#include "ui/Unicode.h"
#include "ui/WideText.h"

namespace {

// No access right is needed to ask a file its name and index, so a file
// another program holds open, or one we may not read, is still named.
// Backup semantics would let a folder be opened too; an executable is never
// one, so it is not asked for.
ui::UniqueHandle openToAsk(const std::string& path) {
  return ui::UniqueHandle(CreateFileW(ui::wide(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, 0, nullptr));
}

std::optional<std::string> finalPathOf(HANDLE file) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return std::nullopt;
    // Too small a buffer is answered with the size needed, the null included.
    if (length < buffer.size()) return withoutLongPathPrefix(ui::narrow(std::wstring_view(buffer.data(), length)));
    buffer.resize(length);
  }
}

}  // namespace

std::optional<FileIdentity> identityOf(const std::string& path) {
  const ui::UniqueHandle file = openToAsk(path);
  if (!file) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(file.get(), &information)) return std::nullopt;
  std::optional<std::string> finalPath = finalPathOf(file.get());
  if (!finalPath) return std::nullopt;
  return FileIdentity{std::move(*finalPath), information.dwVolumeSerialNumber,
                      (static_cast<ULONGLONG>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

// Either test alone can miss: a second drive letter may report another
// volume serial for the same disk, and a file system without stable
// indexes reports zero.
bool sameFile(const FileIdentity& a, const FileIdentity& b) {
  if (ui::equalIgnoringAsciiCase(a.finalPath, b.finalPath)) return true;
  return a.fileIndex != 0 && a.fileIndex == b.fileIndex && a.volumeSerial == b.volumeSerial;
}

const std::optional<FileIdentity>& ExeIdentity() {
  static const std::optional<FileIdentity> identity = identityOf(ExePath());
  return identity;
}

const std::string& ExeFinalPath() { return ExeIdentity() ? ExeIdentity()->finalPath : ExePath(); }
