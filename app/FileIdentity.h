#pragma once
// Which file a path names, whatever its spelling: upper or lower case, a
// short name, a second drive letter or a junction leading to its folder.

#include <windows.h>

#include <optional>
#include <string>

struct FileIdentity {
  // The path the system keeps for the opened file, as the file system
  // stores its case, without the long-path prefix.
  std::string finalPath;
  DWORD volumeSerial = 0;
  ULONGLONG fileIndex = 0;
};

// Nothing when the file cannot be opened or asked.
std::optional<FileIdentity> identityOf(const std::string& path);

// The same final path, or the same file on the same volume.
bool sameFile(const FileIdentity& a, const FileIdentity& b);

// This executable's identity, asked once; nothing when it cannot be asked.
const std::optional<FileIdentity>& ExeIdentity();

// This executable's final path; its path as launched when the file cannot
// be asked.
const std::string& ExeFinalPath();
