#include "ui/IniFile.h"

#include "ui/Errors.h"
#include "ui/Handles.h"
#include "ui/SettingsEncoding.h"
#include "ui/WideText.h"

#include <windows.h>

#include <utility>

namespace ui {
namespace {

// Far above any real settings file; a larger one is damaged, and reading it
// whole could exhaust a 32-bit address space.
constexpr LONGLONG kMaxFileSize = 16 * 1024 * 1024;

// Empty when the file cannot be opened; GetLastError() then tells why.
UniqueHandle openFile(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  const HANDLE file = CreateFileW(wide(path).c_str(), access, share, nullptr, disposition, flags, nullptr);
  return UniqueHandle(file);
}

std::string readContext(const std::string& path) { return "Cannot read " + path; }
std::string saveContext(const std::string& path) { return "Cannot save " + path; }

// Callers take the error code before any cleanup call can overwrite it.
[[noreturn]] void fail(DWORD code, const std::string& context) {
  throw AppError(context + ": " + systemErrorText(code));
}

bool writeAll(HANDLE file, std::string_view text) {
  while (!text.empty()) {
    DWORD written = 0;
    if (!WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) return false;
    if (written == 0) {  // would loop for ever
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    text.remove_prefix(written);
  }
  return true;
}

// Windows itself refuses to move a file over a read-only one, but not every
// system that runs us does (Wine started by root replaces it). Whoever set the
// flag asked for the settings to stay as they are, so we refuse everywhere.
// A file without a byte order mark is in the ANSI code page it was written in.
std::string fromAnsi(std::string_view bytes) {
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring units(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), units.data(), length);
  return narrow(units);
}

bool isReadOnly(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

}  // namespace

namespace inisave {

std::optional<std::string> readWholeFile(const std::string& path) {
  // Sharing everything: another program holding the file open for writing
  // should not stop the settings from being read.
  const UniqueHandle file = openFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN);
  if (!file) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return std::nullopt;
    fail(code, readContext(path));
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) throwLastError(readContext(path));
  if (size.QuadPart > kMaxFileSize) throw AppError(readContext(path) + ": the file is too large for a settings file.");

  std::string text(static_cast<std::size_t>(size.QuadPart), '\0');
  std::size_t done = 0;
  while (done < text.size()) {
    DWORD read = 0;
    if (!ReadFile(file.get(), text.data() + done, static_cast<DWORD>(text.size() - done), &read, nullptr)) {
      throwLastError(readContext(path));
    }
    if (read == 0) break;  // shrank since we asked for its size
    done += read;
  }
  text.resize(done);
  return text;
}

std::string writeTemporaryFile(const std::string& path, std::string_view text) {
  // Beside the target, so that the final move stays on one volume and is a
  // rename; the process id keeps two running copies apart.
  const std::string temporary = path + "." + std::to_string(GetCurrentProcessId()) + ".tmp";
  UniqueHandle file = openFile(temporary, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
  if (!file) fail(GetLastError(), saveContext(path));

  // Closing is checked too: it can report a failed delayed write.
  if (!writeAll(file.get(), text) || !FlushFileBuffers(file.get()) || !CloseHandle(file.release())) {
    const DWORD code = GetLastError();
    file.reset();
    DeleteFileW(wide(temporary).c_str());
    fail(code, saveContext(path));
  }
  return temporary;
}

void replaceFile(const std::string& temporaryPath, const std::string& path) {
  DWORD code = ERROR_SUCCESS;
  if (isReadOnly(path)) {
    code = ERROR_ACCESS_DENIED;
  } else if (!MoveFileExW(wide(temporaryPath).c_str(), wide(path).c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    code = GetLastError();
  }
  if (code != ERROR_SUCCESS) {
    DeleteFileW(wide(temporaryPath).c_str());
    fail(code, saveContext(path));
  }
}

}  // namespace inisave

IniFile::IniFile(std::string path) : path_(std::move(path)) {
  if (const auto bytes = inisave::readWholeFile(path_))
    document_ = IniDocument::parse(decodeSettingsBytes(*bytes, fromAnsi));
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  document_.writeString(section, key, value);
  modified_ = true;
}

void IniFile::writeInteger(std::string_view section, std::string_view key, std::int32_t value) {
  document_.writeInteger(section, key, value);
  modified_ = true;
}

void IniFile::updateFile() {
  if (!modified_) return;
  inisave::replaceFile(inisave::writeTemporaryFile(path_, encodeSettingsText(document_.serialize())), path_);
  modified_ = false;
}

}  // namespace ui
