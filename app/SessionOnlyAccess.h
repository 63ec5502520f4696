#pragma once
// Security for the named objects the copies of Zentaro share: only
// processes of this user's logon session may open them, so no other
// account's program can read or forge the record, nor hold the guard.

#include <windows.h>

#include <vector>

class SessionOnlyAccess {
 public:
  // `rights`: what the session's processes may do with the object. With
  // nothing to name the session by, the objects get the system's default
  // security, as before.
  explicit SessionOnlyAccess(DWORD rights);
  SessionOnlyAccess(const SessionOnlyAccess&) = delete;
  SessionOnlyAccess& operator=(const SessionOnlyAccess&) = delete;

  // For the object's creation; null when the default security applies.
  SECURITY_ATTRIBUTES* attributes() noexcept { return made_ ? &attributes_ : nullptr; }

 private:
  bool make(DWORD rights);

  std::vector<BYTE> sid_;
  std::vector<BYTE> acl_;
  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{};
  bool made_ = false;
};
