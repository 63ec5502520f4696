// One copy of a Zentaro.exe, however its path is spelt: a start by another
// spelling meets the running copy and hands it its commands; a copy that
// cannot be dealt with (hung, or out of reach) ends a start at once with a
// message and an exit code of its own; and the objects the copies share let
// only this session's processes in.

#include <gtest/gtest.h>

#include <aclapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/FileIdentity.h"
#include "app/InstanceName.h"
#include "tests/e2e/TrayDriver.h"
#include "ui/WideText.h"

using namespace e2e;

namespace {

constexpr RECT kMonitor2{1920, 0, 3200, 1024};
constexpr DWORD kExitCodeApplied = 0;
constexpr DWORD kExitCodeNotAnswering = 3;
constexpr DWORD kExitCodeOutOfReach = 4;
constexpr int kEndOfStartMs = 15000;
// How long a start waits for a guard someone holds, and what a start may
// take on top of that to say so and end.
constexpr int kGuardWaitMs = 5000;
constexpr int kReportMs = 5000;
// How long a start waits for the running copy's answer to a hand-over.
constexpr int kAnswerWaitMs = 10000;

std::string upperCase(std::string text) {
  CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

std::string lowerCase(std::string text) {
  CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

std::optional<std::string> shortName(const std::string& path) {
  wchar_t buffer[MAX_PATH]{};
  const DWORD length = GetShortPathNameW(ui::wide(path).c_str(), buffer, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::nullopt;
  return ui::narrow(buffer);
}

// The same file through a second drive letter: Wine maps Z: to the root of
// the Unix file system, so every file of the prefix's C: is also reachable
// through Z:. Empty where the path cannot be told.
std::string throughSecondDrive(const std::string& path) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  const auto unixName = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixName) return {};
  char* name = unixName(ui::wide(path).c_str());
  if (!name) return {};
  std::string spelt = "Z:" + std::string(name);
  HeapFree(GetProcessHeap(), 0, name);
  std::ranges::replace(spelt, '/', '\\');
  return GetFileAttributesW(ui::wide(spelt).c_str()) == INVALID_FILE_ATTRIBUTES ? std::string() : spelt;
}

// The names the running copy of `exePath` shares its record and guard by.
std::string mappingNameOf(const std::string& exePath) {
  const std::optional<FileIdentity> identity = identityOf(exePath);
  return mappingNameFor(identity ? identity->finalPath : exePath);
}
std::string guardNameOf(const std::string& exePath) { return mappingNameOf(exePath) + " guard"; }

// A folder with Zentaro.exe started in it and settled.
struct RunningCopy {
  RunningCopy() : zentaro(prepared(folder)), tray(startTray(zentaro)) {}

  static const std::string& prepared(const TempFolder& folder) {
    skipNotice(folder);
    return folder.path();
  }

  TempFolder folder;
  ZentaroProcess zentaro;
  HWND tray;
};

struct Spelling {
  const char* how;
  std::string exePath;
};

// Each other spelling of the running copy's path starts a copy that meets
// it and ends; a second copy would take its place in the tray and keep
// running.
TEST(OneCopy, EverySpellingOfTheRunningCopysPathMeetsItAndEnds) {
  RunningCopy running;
  ASSERT_TRUE(running.tray);
  const std::string exe = running.folder.file("Zentaro.exe");
  std::vector<Spelling> spellings{{"upper case", upperCase(exe)}, {"lower case", lowerCase(exe)}};
  if (const std::optional<std::string> shortPath = shortName(exe); shortPath && *shortPath != exe)
    spellings.push_back({"short name", *shortPath});
  const std::string otherDrive = throughSecondDrive(exe);
  ASSERT_FALSE(otherDrive.empty()) << "no second drive letter leads to " << exe;
  spellings.push_back({"a second drive letter", otherDrive});

  for (const Spelling& spelling : spellings) {
    SCOPED_TRACE(std::string(spelling.how) + ": " + spelling.exePath);
    ZentaroProcess second(ZentaroProcess::Spelt{spelling.exePath});
    ASSERT_TRUE(second.waitForExit(kEndOfStartMs)) << "a second copy runs";
    EXPECT_EQ(second.exitCode(), kExitCodeApplied);
    EXPECT_TRUE(running.zentaro.running());
  }
}

// The running copy takes a hand-over from a start through another drive
// letter: the same file, spelt differently.
TEST(OneCopy, CommandsFromAnotherDriveLetterAreTaken) {
  RunningCopy running;
  ASSERT_TRUE(running.tray);
  const std::string otherDrive = throughSecondDrive(running.folder.file("Zentaro.exe"));
  ASSERT_FALSE(otherDrive.empty()) << "no second drive letter leads to the running copy";

  ZentaroProcess start(ZentaroProcess::Spelt{otherDrive}, "/monitor2 /lock");
  ASSERT_TRUE(start.waitForExit(kEndOfStartMs));
  EXPECT_EQ(start.exitCode(), kExitCodeApplied);
  EXPECT_TRUE(waitUntil([] { return testsupport::clipIs(kMonitor2); })) << describe(currentClip());
  ClipCursor(nullptr);
}

// Security that lets nobody open the object, as an administrator's objects
// are to a normal start.
class NobodysAccess {
 public:
  NobodysAccess() {
    InitializeAcl(&acl_, sizeof(acl_), ACL_REVISION);
    InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&descriptor_, TRUE, &acl_, FALSE);
  }
  SECURITY_ATTRIBUTES* attributes() { return &attributes_; }

 private:
  ACL acl_{};
  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{sizeof(attributes_), &descriptor_, FALSE};
};

struct Blocker {
  const char* situation;
  bool ownedByTheTest;  // held, as by a copy that hangs; else out of reach
  DWORD exitCode;
  const char* message;
};

// With the guard held by a program that never lets go, or made so that this
// start may not open it, every start ends in bounded time, says why, and
// exits with the code for it: with commands, and without.
TEST(OneCopy, AGuardHeldOrOutOfReachEndsEveryStartWithItsMessageAndCode) {
  const Blocker kBlockers[] = {
      {"held by a copy that hangs", true, kExitCodeNotAnswering, "Another copy of Zentaro does not answer."},
      {"made by a copy running as administrator", false, kExitCodeOutOfReach,
       "Zentaro is already running as administrator and cannot be controlled from here."},
  };
  TempFolder folder;
  skipNotice(folder);
  ASSERT_TRUE(CopyFileW(ui::wide(buildFolder() + "Zentaro.exe").c_str(), ui::wide(folder.file("Zentaro.exe")).c_str(),
                        FALSE));
  const std::wstring guardName = ui::wide(guardNameOf(folder.file("Zentaro.exe")));
  for (const Blocker& blocker : kBlockers) {
    SCOPED_TRACE(blocker.situation);
    NobodysAccess nobody;
    const ui::UniqueHandle guard(
        CreateMutexW(blocker.ownedByTheTest ? nullptr : nobody.attributes(), blocker.ownedByTheTest, guardName.c_str()));
    ASSERT_TRUE(guard);
    for (const char* arguments : {"", "/lock"}) {
      SCOPED_TRACE(std::string("arguments: ") + arguments);
      OutputPipe pipe;
      const DWORD started = GetTickCount();
      ZentaroProcess start(folder.path(), ZentaroProcess::Launch::existingExe, arguments,
                           ZentaroProcess::Output::handle, pipe.writeEnd());
      const std::string printed = pipe.readAll();
      ASSERT_TRUE(start.waitForExit(kGuardWaitMs + kReportMs)) << "the start still waits";
      const DWORD took = GetTickCount() - started;
      EXPECT_EQ(start.exitCode(), blocker.exitCode);
      EXPECT_NE(printed.find(blocker.message), std::string::npos) << printed;
      EXPECT_LT(took, static_cast<DWORD>(kGuardWaitMs + kReportMs));
      EXPECT_EQ(findProcessWindow(start.id(), "TStartForm"), nullptr);
    }
  }
}

// Every thread of a process held still, as in a copy that hangs; let go
// with the object.
class Frozen {
 public:
  explicit Frozen(DWORD process) {
    const ui::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry)) {
      if (entry.th32OwnerProcessID != process) continue;
      ui::UniqueHandle thread(OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID));
      if (thread && SuspendThread(thread.get()) != static_cast<DWORD>(-1)) threads_.push_back(std::move(thread));
    }
  }
  ~Frozen() {
    for (const ui::UniqueHandle& thread : threads_) ResumeThread(thread.get());
  }
  Frozen(const Frozen&) = delete;
  Frozen& operator=(const Frozen&) = delete;
  bool any() const { return !threads_.empty(); }

 private:
  std::vector<ui::UniqueHandle> threads_;
};

// A running copy that hangs gets the hand-over but never answers: the start
// says so and exits with its own code, rather than report the commands
// refused.
TEST(OneCopy, AHandOverToACopyThatHangsEndsWithItsMessageAndCode) {
  RunningCopy running;
  ASSERT_TRUE(running.tray);
  ASSERT_TRUE(running.zentaro.waitForInputIdle(10000));
  OutputPipe pipe;
  {
    const Frozen hung(running.zentaro.id());
    ASSERT_TRUE(hung.any());
    ZentaroProcess start(running.folder.path(), ZentaroProcess::Launch::existingExe, "/lock",
                         ZentaroProcess::Output::handle, pipe.writeEnd());
    const std::string printed = pipe.readAll();
    ASSERT_TRUE(start.waitForExit(kAnswerWaitMs + kReportMs)) << "the start still waits";
    EXPECT_EQ(start.exitCode(), kExitCodeNotAnswering);
    EXPECT_NE(printed.find("Another copy of Zentaro does not answer."), std::string::npos) << printed;
  }
  EXPECT_TRUE(running.zentaro.running());
}

std::vector<BYTE> sidBytes(PSID sid) {
  const auto* bytes = static_cast<const BYTE*>(sid);
  return {bytes, bytes + GetLengthSid(sid)};
}

// The SIDs of this test's own token that may stand for "this user's
// processes of this session": its logon SID and its user.
std::vector<std::vector<BYTE>> sessionSids() {
  HANDLE raw = nullptr;
  OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw);
  const ui::UniqueHandle token(raw);
  std::vector<std::vector<BYTE>> sids;
  DWORD size = 0;
  GetTokenInformation(token.get(), TokenGroups, nullptr, 0, &size);
  std::vector<BYTE> groups(size);
  if (size && GetTokenInformation(token.get(), TokenGroups, groups.data(), size, &size)) {
    const auto* list = reinterpret_cast<const TOKEN_GROUPS*>(groups.data());
    for (DWORD i = 0; i < list->GroupCount; ++i)
      if (list->Groups[i].Attributes & SE_GROUP_LOGON_ID) sids.push_back(sidBytes(list->Groups[i].Sid));
  }
  GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size);
  if (size && GetTokenInformation(token.get(), TokenUser, user.data(), size, &size))
    sids.push_back(sidBytes(reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid));
  return sids;
}

struct SharedObject {
  const char* what;
  std::function<HANDLE(const std::wstring&)> open;
  std::string name;
};

// The guard and the record allow one SID in, and it is this session's; no
// entry is inherited from the namespace, so nobody else is let in.
TEST(OneCopy, TheGuardAndTheRecordLetOnlyThisSessionIn) {
  RunningCopy running;
  ASSERT_TRUE(running.tray);
  const std::string exe = running.folder.file("Zentaro.exe");
  const SharedObject kObjects[] = {
      {"guard", [](const std::wstring& name) { return OpenMutexW(READ_CONTROL, FALSE, name.c_str()); },
       guardNameOf(exe)},
      {"record", [](const std::wstring& name) { return OpenFileMappingW(READ_CONTROL, FALSE, name.c_str()); },
       mappingNameOf(exe)},
  };
  const std::vector<std::vector<BYTE>> ours = sessionSids();
  for (const SharedObject& object : kObjects) {
    SCOPED_TRACE(object.what);
    const ui::UniqueHandle handle(object.open(ui::wide(object.name)));
    ASSERT_TRUE(handle) << "cannot open " << object.name;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR raw = nullptr;
    ASSERT_EQ(GetSecurityInfo(handle.get(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                              nullptr, &raw),
              static_cast<DWORD>(ERROR_SUCCESS));
    const ui::UniqueLocal<void> descriptor(raw);
    ASSERT_NE(dacl, nullptr) << "no DACL: everybody may open it";
    ASSERT_EQ(dacl->AceCount, 1);
    void* entry = nullptr;
    ASSERT_TRUE(GetAce(dacl, 0, &entry));
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
    EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    const std::vector<BYTE> sid = sidBytes(const_cast<DWORD*>(&allowed->SidStart));
    EXPECT_TRUE(std::ranges::find(ours, sid) != ours.end()) << "the one entry names another SID";
  }
}

}  // namespace
