#include "app/SessionOnlyAccess.h"

#include "ui/Handles.h"

namespace {

std::vector<BYTE> tokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind) {
  DWORD size = 0;
  GetTokenInformation(token, kind, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  if (size == 0 || !GetTokenInformation(token, kind, buffer.data(), size, &size)) return {};
  return buffer;
}

std::vector<BYTE> copyOf(PSID sid) {
  if (!sid || !IsValidSid(sid)) return {};
  const auto* bytes = static_cast<const BYTE*>(sid);
  return std::vector<BYTE>(bytes, bytes + GetLengthSid(sid));
}

std::vector<BYTE> logonSid(HANDLE token) {
  const std::vector<BYTE> buffer = tokenInformation(token, TokenGroups);
  if (buffer.empty()) return {};
  const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(buffer.data());
  for (DWORD i = 0; i < groups->GroupCount; ++i)
    if ((groups->Groups[i].Attributes & SE_GROUP_LOGON_ID) == SE_GROUP_LOGON_ID) return copyOf(groups->Groups[i].Sid);
  return {};
}

std::vector<BYTE> userSid(HANDLE token) {
  const std::vector<BYTE> buffer = tokenInformation(token, TokenUser);
  if (buffer.empty()) return {};
  return copyOf(reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid);
}

// The SID every process of this logon session carries, an elevated copy of
// the same user included; this user's SID on a system whose tokens carry no
// logon SID. Empty if the token cannot be read.
std::vector<BYTE> sessionSid() {
  HANDLE raw = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return {};
  const ui::UniqueHandle token(raw);
  std::vector<BYTE> sid = logonSid(token.get());
  return sid.empty() ? userSid(token.get()) : sid;
}

}  // namespace

SessionOnlyAccess::SessionOnlyAccess(DWORD rights) : sid_(sessionSid()) { made_ = !sid_.empty() && make(rights); }

// One allowing entry and nothing inherited from the namespace's folder:
// whoever is not named may not open the object at all.
bool SessionOnlyAccess::make(DWORD rights) {
  const PSID sid = sid_.data();
  acl_.resize(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(sid));
  auto* acl = reinterpret_cast<ACL*>(acl_.data());
  if (!InitializeAcl(acl, static_cast<DWORD>(acl_.size()), ACL_REVISION) ||
      !AddAccessAllowedAce(acl, ACL_REVISION, rights, sid))
    return false;
  if (!InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) ||
      !SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
    return false;
  attributes_ = {sizeof(attributes_), &descriptor_, FALSE};
  return true;
}
