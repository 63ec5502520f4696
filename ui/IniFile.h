#pragma once
// The settings file on disk. An IniFile serves one access: it loads the whole
// file, keys are read or changed in memory, updateFile() saves, and the object
// is dropped.

#include "ui/IniText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

class IniFile {
 public:
  // A missing file reads as empty; a file that exists but cannot be read
  // throws AppError naming the file and the system's reason.
  explicit IniFile(std::string path);

  const std::string& path() const { return path_; }

  bool sectionExists(std::string_view section) const { return document_.sectionExists(section); }
  bool valueExists(std::string_view section, std::string_view key) const { return document_.valueExists(section, key); }
  std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    return document_.readString(section, key, defaultValue);
  }
  std::int32_t readInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const {
    return document_.readInteger(section, key, defaultValue);
  }

  void writeString(std::string_view section, std::string_view key, std::string_view value);
  void writeInteger(std::string_view section, std::string_view key, std::int32_t value);
  void deleteKey(std::string_view section, std::string_view key) {
    if (document_.deleteKey(section, key)) modified_ = true;
  }

  // The whole text, for rules that work on the text alone.
  const IniDocument& document() const { return document_; }
  // The text for a change; the next updateFile() saves it.
  IniDocument& edit() {
    modified_ = true;
    return document_;
  }

  // Replaces the file in one step when anything was written since loading
  // (or since the last save); a read-only access never touches the disk.
  // Throws AppError naming the file and the system's reason; the file on disk
  // then still holds its previous content.
  void updateFile();

 private:
  std::string path_;
  IniDocument document_;
  bool modified_ = false;
};

// The steps of a save, public so that a test can stop between them the way a
// crash or a power cut would.
namespace inisave {

// The whole file, or nullopt when it (or its folder) does not exist. Throws
// AppError for any other failure.
std::optional<std::string> readWholeFile(const std::string& path);

// Writes `text` to a new file beside `path`, flushed to disk, and returns its
// name. On failure nothing is left behind and AppError names `path`.
std::string writeTemporaryFile(const std::string& path, std::string_view text);

// Moves the finished temporary file over `path` in one step. On failure the
// temporary file is removed, `path` is unchanged and AppError names `path`.
void replaceFile(const std::string& temporaryPath, const std::string& path);

}  // namespace inisave

}  // namespace ui
