// Zentaro.exe driven from its command line, as a script, a macro pad or a
// desktop shortcut would: commands handed to the running copy, commands
// given to the first start, the usage, and messages from other programs.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "tests/e2e/SampleProgram.h"
#include "tests/e2e/TrayDriver.h"

using namespace e2e;

namespace {

using Launch = ZentaroProcess::Launch;

constexpr RECT kMonitor1{0, 0, 1920, 1080};
constexpr RECT kMonitor2{1920, 0, 3200, 1024};
constexpr RECT kArea{100, 50, 500, 400};
constexpr DWORD kExitCodeApplied = 0;
constexpr DWORD kExitCodeRefused = 1;
constexpr DWORD kExitCodeUnknown = 2;
constexpr int kCommandTimeoutMs = 15000;

// A folder with a drawn area stored and the first-run notice off.
void prepareFolder(const TempFolder& folder) {
  skipNotice(folder);
  writeFile(folder.file("Zentaro.cfg"), "[Xy]\r\nx1=" + std::to_string(kArea.left) + "\r\nx2=" +
                                            std::to_string(kArea.right) + "\r\ny1=" + std::to_string(kArea.top) +
                                            "\r\ny2=" + std::to_string(kArea.bottom) + "\r\n\r\n[Config]\r\nstart=1\r\n\r\n");
}

// What a start with arguments left behind.
struct Ended {
  DWORD exitCode = STILL_ACTIVE;
  std::string output;
};

// Starts the copied exe in `folder` with `arguments` from a "console" (its
// output into a pipe) and waits for it to end.
Ended runFromConsole(const TempFolder& folder, const std::string& arguments) {
  OutputPipe pipe;
  ZentaroProcess start(folder.path(), Launch::existingExe, arguments, ZentaroProcess::Output::handle,
                       pipe.writeEnd());
  Ended ended;
  ended.output = pipe.readAll();
  if (start.waitForExit(kCommandTimeoutMs)) ended.exitCode = start.exitCode();
  return ended;
}

// Another program's hold on the settings file, as a sync tool or a virus
// scanner takes one for a moment, for as long as the handle lives.
ui::UniqueHandle holdSettingsFile(const TempFolder& folder) {
  return ui::UniqueHandle(CreateFileW(ui::wide(folder.file("Zentaro.cfg")).c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Starts Zentaro while its settings file is held: its start-up stops at the
// box that reports the file, which this returns (null if none came).
HWND startToTheSettingsFileBox(const TempFolder& folder, std::optional<ZentaroProcess>& zentaro) {
  zentaro.emplace(folder.path());
  return zentaro->waitForWindow("#32770");
}

std::string describeClip() { return "clip " + describe(currentClip()); }

// `argument` `times` times, as one command line.
std::string repeated(const std::string& argument, int times) {
  std::string arguments;
  for (int i = 0; i < times; ++i) arguments += (i > 0 ? " " : "") + argument;
  return arguments;
}

// A console window of this test's own, as a command prompt's would be, for
// the programs it starts. This process's own output still goes to the test
// runner.
class OwnConsole {
 public:
  OwnConsole() : ours_(standardHandles()) {
    FreeConsole();
    if (!AllocConsole()) return;
    window_ = GetConsoleWindow();
    prompts_ = standardHandles();
    setStandardHandles(ours_);
  }
  ~OwnConsole() { close(); }
  OwnConsole(const OwnConsole&) = delete;
  OwnConsole& operator=(const OwnConsole&) = delete;

  bool made() const noexcept { return window_ != nullptr; }

  // The text of its first lines.
  std::string screen() const {
    const ui::UniqueHandle output(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    wchar_t text[400]{};
    DWORD read = 0;
    if (!output ||
        !ReadConsoleOutputCharacterW(output.get(), text, static_cast<DWORD>(std::size(text) - 1), {0, 0}, &read))
      return "";
    return ui::narrow(std::wstring_view(text, read));
  }

  bool attached(DWORD process) const {
    DWORD processes[64]{};
    const DWORD listed = GetConsoleProcessList(processes, static_cast<DWORD>(std::size(processes)));
    const DWORD* const begin = processes;
    const DWORD* const end = begin + std::min<std::size_t>(listed, std::size(processes));
    return std::find(begin, end, process) != end;
  }

  // Runs `start` as a command typed at the prompt: a program it starts gets
  // the console as its standard handles.
  template <typename Start>
  void typed(Start start) {
    setStandardHandles(prompts_);
    try {
      start();
    } catch (...) {
      setStandardHandles(ours_);
      throw;
    }
    setStandardHandles(ours_);
  }

  // Leaves it and closes its window, as a user closes the command prompt
  // a program was started from.
  void close() {
    if (!window_) return;
    // Leaving a console closes the standard handles it gave: its own, not
    // the ones to the test runner.
    setStandardHandles(prompts_);
    FreeConsole();
    setStandardHandles(ours_);
    PostMessageW(window_, WM_CLOSE, 0, 0);
    waitUntil([&] { return !IsWindow(window_); }, 5000);
    window_ = nullptr;
  }

 private:
  using StandardHandles = std::array<HANDLE, 3>;
  static constexpr DWORD kStandard[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};

  static StandardHandles standardHandles() {
    StandardHandles handles{};
    for (std::size_t i = 0; i < handles.size(); ++i) handles[i] = GetStdHandle(kStandard[i]);
    return handles;
  }
  static void setStandardHandles(const StandardHandles& handles) {
    for (std::size_t i = 0; i < handles.size(); ++i) SetStdHandle(kStandard[i], handles[i]);
  }

  StandardHandles ours_;
  StandardHandles prompts_{};
  HWND window_ = nullptr;
};

class CommandLineEndToEnd : public ::testing::Test {
 protected:
  void TearDown() override { ClipCursor(nullptr); }
};

struct CommandCase {
  const char* arguments;
  DWORD exitCode;
  std::optional<RECT> clip;  // none: free
  const char* printed;       // what the start prints, if anything
};

// One running copy takes every command in turn; each case starts where the
// one before left off.
TEST_F(CommandLineEndToEnd, EveryCommandReachesTheRunningCopyAndItsExitCodeSaysWhatHappened) {
  const CommandCase kCases[] = {
      {"/lock", kExitCodeApplied, kMonitor1, ""},
      {"/LOCK", kExitCodeApplied, kMonitor1, ""},
      {"/unlock", kExitCodeApplied, std::nullopt, ""},
      {"-toggle", kExitCodeApplied, kMonitor1, ""},
      {"/Toggle", kExitCodeApplied, std::nullopt, ""},
      {"/monitor2 /lock", kExitCodeApplied, kMonitor2, ""},
      {"/area", kExitCodeApplied, kArea, ""},
      {"/monitor1", kExitCodeApplied, kMonitor1, ""},
      // No window chosen and no program remembered.
      {"/window", kExitCodeRefused, kMonitor1, "Refused: /window"},
      // Left to right, stopping at the refused or unknown one.
      {"/monitor2 /window /unlock", kExitCodeRefused, kMonitor2, "Refused: /window"},
      {"/unlock /bogus /lock", kExitCodeUnknown, std::nullopt, "Unknown argument: /bogus"},
      {"/?", kExitCodeApplied, std::nullopt, "Usage: Zentaro.exe"},
  };
  TempFolder folder;
  prepareFolder(folder);
  ZentaroProcess zentaro(folder.path());
  startTray(zentaro);
  for (const CommandCase& c : kCases) {
    SCOPED_TRACE(c.arguments);
    const Ended ended = runFromConsole(folder, c.arguments);
    EXPECT_EQ(ended.exitCode, c.exitCode);
    EXPECT_TRUE(waitUntil([&] { return clipIs(c.clip.value_or(freeClip())); }, 3000)) << describeClip();
    if (*c.printed) {
      EXPECT_NE(ended.output.find(c.printed), std::string::npos) << ended.output;
    } else {
      EXPECT_EQ(ended.output, "");
    }
    EXPECT_TRUE(zentaro.running());
  }
  // The mode chosen from the command line is stored as the tray's would be.
  EXPECT_NE(readFile(folder.file("Zentaro.cfg")).find("start=2"), std::string::npos);

  const Ended ended = runFromConsole(folder, "/exit");
  EXPECT_EQ(ended.exitCode, kExitCodeApplied);
  ASSERT_TRUE(zentaro.waitForExit(10000)) << "/exit left the running copy running";
  EXPECT_EQ(zentaro.exitCode(), 0u);
  EXPECT_TRUE(clipIs(freeClip())) << describeClip();
}

TEST_F(CommandLineEndToEnd, CommandsGivenToTheFirstStartApplyOnceItsTrayIconIsUp) {
  TempFolder folder;
  prepareFolder(folder);
  ZentaroProcess zentaro(folder.path(), Launch::copyExe, "/monitor2 /lock");
  const HWND tray = startTray(zentaro);
  ASSERT_NE(tray, nullptr);
  EXPECT_TRUE(waitUntil([] { return clipIs(kMonitor2); }, 5000)) << describeClip();
  EXPECT_EQ(runFromConsole(folder, "/unlock").exitCode, kExitCodeApplied);
  EXPECT_TRUE(waitUntil([] { return clipIs(freeClip()); }, 3000)) << describeClip();
  exitFromMenu(zentaro, tray);
  EXPECT_NE(readFile(folder.file("Zentaro.cfg")).find("start=2"), std::string::npos);
}

// Unlocking a pointer nobody locks and ending a copy that does not run have
// nothing to do: no copy starts for them, and no file is written.
TEST_F(CommandLineEndToEnd, UnlockAndExitWithNoCopyRunningStartNothing) {
  TempFolder folder;
  skipNotice(folder);
  ASSERT_TRUE(CopyFileW(ui::wide(buildFolder() + "Zentaro.exe").c_str(), ui::wide(folder.file("Zentaro.exe")).c_str(),
                        FALSE));
  for (const char* arguments : {"/unlock", "/exit", "/unlock -EXIT"}) {
    SCOPED_TRACE(arguments);
    ZentaroProcess start(folder.path(), Launch::existingExe, arguments);
    ASSERT_TRUE(start.waitForExit(kCommandTimeoutMs)) << "it kept running";
    EXPECT_EQ(start.exitCode(), kExitCodeApplied);
    EXPECT_EQ(findProcessWindow(start.id(), "TStartForm"), nullptr);
    EXPECT_EQ(readFile(folder.file("Zentaro.cfg")), "");
  }
}

// The text of a message box: its static texts, one after another.
BOOL CALLBACK collectText(HWND child, LPARAM data) {
  if (testsupport::className(child) == "Static") *reinterpret_cast<std::string*>(data) += windowText(child);
  return TRUE;
}

// Started as from Explorer, with no console to print to, an unknown
// argument shows the usage in one box; the running copy sees nothing.
TEST_F(CommandLineEndToEnd, UnknownArgumentFromExplorerChangesNothingAndShowsOneBox) {
  TempFolder folder;
  prepareFolder(folder);
  ZentaroProcess zentaro(folder.path());
  const HWND tray = startTray(zentaro);
  ASSERT_EQ(runFromConsole(folder, "/lock").exitCode, kExitCodeApplied);
  ASSERT_TRUE(waitUntil([] { return clipIs(kMonitor1); }, 3000)) << describeClip();
  const std::string settingsBefore = readFile(folder.file("Zentaro.cfg"));

  ZentaroProcess start(folder.path(), Launch::existingExe, "/monitor10", ZentaroProcess::Output::noConsole);
  const HWND box = start.waitForWindow("#32770");
  ASSERT_NE(box, nullptr) << "no box";
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(box) != FALSE; }));
  std::string text;
  EnumChildWindows(box, collectText, reinterpret_cast<LPARAM>(&text));
  EXPECT_NE(text.find("Unknown argument: /monitor10"), std::string::npos) << text;
  EXPECT_NE(text.find("/monitor2"), std::string::npos) << text;
  EXPECT_EQ(windowText(box), "Zentaro");
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(start.waitForExit(kCommandTimeoutMs));
  EXPECT_EQ(start.exitCode(), kExitCodeUnknown);

  // The box took the focus, and the system let the pointer go with it; the
  // lock, still on, takes it back.
  EXPECT_TRUE(waitUntil([] { return clipIs(kMonitor1); }, 3000)) << describeClip();
  EXPECT_EQ(readFile(folder.file("Zentaro.cfg")), settingsBefore);
  exitFromMenu(zentaro, tray);
}

// "/front" typed at a prompt would lock to the prompt's own window: the
// start refuses it there, says why on that console, and applies what came
// before it.
TEST_F(CommandLineEndToEnd, FrontTypedInTheConsoleInFrontIsRefusedThereAfterTheCommandsBeforeIt) {
  TempFolder folder;
  prepareFolder(folder);
  ZentaroProcess zentaro(folder.path());
  const HWND tray = startTray(zentaro);
  OwnConsole console;
  ASSERT_TRUE(console.made());
  ASSERT_TRUE(bringToFront(GetConsoleWindow())) << "in front: " << className(GetForegroundWindow());
  std::optional<ZentaroProcess> started;
  console.typed([&] { started.emplace(folder.path(), Launch::existingExe, "/monitor2 /lock /front"); });
  ASSERT_TRUE(started->waitForExit(kCommandTimeoutMs));
  EXPECT_EQ(started->exitCode(), kExitCodeRefused);
  EXPECT_TRUE(waitUntil([&] {
    return console.screen().find("Refused: /front (the window in front is the console") != std::string::npos;
  })) << console.screen();
  EXPECT_TRUE(waitUntil([] { return clipIs(kMonitor2); }, 3000)) << "the commands before it applied: " << describeClip();
  console.close();
  exitFromMenu(zentaro, tray);
}

// The system ends every process still attached to a console when its window
// is closed. A first start whose command is refused keeps running with its
// tray icon, so once it has said so it must leave the console of the
// command that started it.
TEST_F(CommandLineEndToEnd, ClosingTheConsoleOfARefusedFirstStartLeavesZentaroRunning) {
  TempFolder folder;
  prepareFolder(folder);
  OwnConsole console;
  ASSERT_TRUE(console.made());
  std::optional<ZentaroProcess> started;
  console.typed([&] { started.emplace(folder.path(), Launch::copyExe, "/window"); });
  ZentaroProcess& zentaro = *started;
  const HWND tray = startTray(zentaro);
  ASSERT_TRUE(waitUntil([&] { return console.screen().find("Refused: /window") != std::string::npos; }))
      << console.screen();
  EXPECT_TRUE(waitUntil([&] { return !console.attached(zentaro.id()); }, 3000)) << "still attached to the console";

  console.close();
  ASSERT_FALSE(zentaro.waitForExit(1000)) << "closing the console ended Zentaro";
  EXPECT_TRUE(trayIconExists(tray));
  exitFromMenu(zentaro, tray);
  EXPECT_EQ(zentaro.exitCode(), 0u);
}

// The start that hands commands over waits for the running copy's answer.
// A settings file that cannot be written is reported in a box; the answer
// comes first, so the start ends at once with the commands applied, and the
// box shows afterwards.
TEST_F(CommandLineEndToEnd, AHandOverThatCannotSaveAnswersAtOnceAndShowsItsBoxAfterwards) {
  constexpr DWORD kQuickAnswerMs = 5000;
  TempFolder folder;
  prepareFolder(folder);
  ZentaroProcess zentaro(folder.path());
  const HWND tray = startTray(zentaro);
  // Start-up saves the file too, and its own box would be another one.
  ASSERT_TRUE(waitForStartUp(zentaro));
  const std::wstring settings = ui::wide(folder.file("Zentaro.cfg"));
  ASSERT_TRUE(SetFileAttributesW(settings.c_str(), FILE_ATTRIBUTE_READONLY));

  const DWORD started = GetTickCount();
  const Ended ended = runFromConsole(folder, "/monitor2");
  EXPECT_LT(GetTickCount() - started, kQuickAnswerMs);
  EXPECT_EQ(ended.exitCode, kExitCodeApplied);
  EXPECT_EQ(ended.output, "");

  const HWND box = zentaro.waitForWindow("#32770");
  ASSERT_NE(box, nullptr) << "the failed save was not reported";
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(box) != FALSE; }));
  std::string text;
  EnumChildWindows(box, collectText, reinterpret_cast<LPARAM>(&text));
  EXPECT_NE(text.find("Cannot save"), std::string::npos) << text;
  EXPECT_NE(text.find("Zentaro.cfg"), std::string::npos) << text;
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));

  // Applied though not stored: the lock goes to monitor 2.
  SetFileAttributesW(settings.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(runFromConsole(folder, "/lock").exitCode, kExitCodeApplied);
  EXPECT_TRUE(waitUntil([] { return clipIs(kMonitor2); }, 3000)) << describeClip();
  exitFromMenu(zentaro, tray);
}

// More commands than one hand-over message holds end as they would at a
// first start: applied in order up to the first one refused, which the exit
// code and the text name, and nothing after it, in a later message either.
TEST_F(CommandLineEndToEnd, AnyNumberOfCommandsIsAppliedOrRefusedAsAtAFirstStart) {
  struct LongCase {
    const char* what;
    std::string arguments;
    DWORD exitCode;
    const char* printed;
    bool endsTheCopy;
  };
  const LongCase kCases[] = {
      {"forty, the last refused", repeated("/unlock", 39) + " /window", kExitCodeRefused, "Refused: /window\r\n",
       false},
      {"the 36th of forty refused", repeated("/unlock", 35) + " /window " + repeated("/unlock", 4), kExitCodeRefused,
       "Refused: /window\r\n", false},
      {"refused in the first message, /exit in the second",
       repeated("/unlock", 10) + " /window " + repeated("/unlock", 30) + " /exit", kExitCodeRefused,
       "Refused: /window\r\n", false},
      {"forty applied, /exit in the second message", repeated("/unlock", 40) + " /exit", kExitCodeApplied, "", true},
  };
  TempFolder folder;
  prepareFolder(folder);
  ZentaroProcess zentaro(folder.path());
  startTray(zentaro);
  for (const LongCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const Ended ended = runFromConsole(folder, c.arguments);
    EXPECT_EQ(ended.exitCode, c.exitCode);
    EXPECT_EQ(ended.output, c.printed);
    EXPECT_EQ(zentaro.waitForExit(c.endsTheCopy ? 10000 : 300), c.endsTheCopy);
  }
}

// Only another start of the same Zentaro.exe is listened to: this test
// program, a forged sender and malformed texts are all ignored.
TEST_F(CommandLineEndToEnd, HandOversFromAnyoneButZentaroItselfAreIgnored) {
  constexpr ULONG_PTR kHandOverTag = 0x5A6E7443;
  TempFolder folder;
  prepareFolder(folder);
  ZentaroProcess zentaro(folder.path());
  const HWND tray = startTray(zentaro);
  const HWND receiver = zentaro.waitForWindow("TApplication");
  ASSERT_NE(receiver, nullptr);
  const ui::UniqueWindow ours(CreateWindowExW(0, L"STATIC", L"sender", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                              GetModuleHandleW(nullptr), nullptr));

  struct Forgery {
    const char* what;
    HWND sender;
    ULONG_PTR tag;
    std::string text;
  };
  const Forgery kForgeries[] = {
      {"from another program", ours.get(), kHandOverTag, "zentaro-commands:lock"},
      {"naming the receiver as its sender", receiver, kHandOverTag, "zentaro-commands:lock"},
      {"naming the tray form as its sender", tray, kHandOverTag, "zentaro-commands:toggle"},
      {"naming no sender", nullptr, kHandOverTag, "zentaro-commands:lock"},
      {"with another tag", ours.get(), 1, "zentaro-commands:lock"},
      {"malformed", ours.get(), kHandOverTag, "zentaro-commands:lock;calc.exe"},
      {"oversized", ours.get(), kHandOverTag, "zentaro-commands:" + std::string(100000, 'x')},
  };
  for (const Forgery& forgery : kForgeries) {
    SCOPED_TRACE(forgery.what);
    std::string text = forgery.text;
    COPYDATASTRUCT data{forgery.tag, static_cast<DWORD>(text.size()), text.data()};
    DWORD_PTR answer = 0xDEAD;
    ASSERT_TRUE(SendMessageTimeoutW(receiver, WM_COPYDATA, reinterpret_cast<WPARAM>(forgery.sender),
                                    reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000, &answer));
    EXPECT_EQ(answer, 0u);
    Sleep(200);
    EXPECT_TRUE(clipIs(freeClip())) << describeClip();
  }
  // The real thing still works afterwards.
  EXPECT_EQ(runFromConsole(folder, "/lock").exitCode, kExitCodeApplied);
  EXPECT_TRUE(waitUntil([] { return clipIs(kMonitor1); }, 3000)) << describeClip();
  exitFromMenu(zentaro, tray);
}

// A settings file another program held while Zentaro started (a sync tool,
// a virus scanner) is reported once and read as defaults. A mode chosen
// from the command line afterwards is stored, and only what it names: the
// options Zentaro could not read stay as the user left them.
TEST_F(CommandLineEndToEnd, AModeCommandedAfterAnUnreadableStartIsStoredAndTheUnreadOptionsStay) {
  TempFolder folder;
  skipNotice(folder);
  writeFile(folder.file("Zentaro.cfg"),
            "[Config]\r\nstart=0\r\nfront=1\r\nprogram=C:\\Games\\Game.exe\r\n\r\n");
  std::optional<ZentaroProcess> zentaro;
  {
    const ui::UniqueHandle holder = holdSettingsFile(folder);
    ASSERT_TRUE(holder);
    const HWND box = startToTheSettingsFileBox(folder, zentaro);
    ASSERT_NE(box, nullptr) << "the unreadable file was not reported";
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
  startTray(*zentaro);
  Sleep(300);
  const HWND again = findProcessWindow(zentaro->id(), "#32770");
  EXPECT_TRUE(!again || !IsWindowVisible(again)) << "reported more than once";

  EXPECT_EQ(runFromConsole(folder, "/monitor1").exitCode, kExitCodeApplied);
  EXPECT_EQ(runFromConsole(folder, "/exit").exitCode, kExitCodeApplied);
  ASSERT_TRUE(zentaro->waitForExit(10000));
  const std::string stored = readFile(folder.file("Zentaro.cfg"));
  EXPECT_NE(stored.find("start=1"), std::string::npos) << stored;
  EXPECT_NE(stored.find("front=1"), std::string::npos) << stored;
  EXPECT_NE(stored.find("program=C:\\Games\\Game.exe"), std::string::npos) << stored;
}

// A command handed over while the running copy is still starting (here held
// by the box about its settings file, before it knows its mode) waits for
// the start-up to end, then applies, rather than being refused.
TEST_F(CommandLineEndToEnd, ACommandHandedOverDuringStartUpWaitsForItAndApplies) {
  TempFolder folder;
  prepareFolder(folder);
  std::optional<ZentaroProcess> zentaro;
  std::optional<Ended> ended;
  std::atomic<bool> done = false;
  {
    const ui::UniqueHandle holder = holdSettingsFile(folder);
    ASSERT_TRUE(holder);
    const HWND box = startToTheSettingsFileBox(folder, zentaro);
    ASSERT_NE(box, nullptr) << "the unreadable file was not reported";
    std::thread command([&] {
      ended = runFromConsole(folder, "/monitor2 /lock");
      done = true;
    });
    Sleep(1000);
    EXPECT_FALSE(done) << "answered while the running copy was still starting";
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    command.join();
  }
  EXPECT_EQ(ended->exitCode, kExitCodeApplied) << ended->output;
  EXPECT_TRUE(waitUntil([] { return clipIs(kMonitor2); }, 3000)) << describeClip();
  EXPECT_EQ(runFromConsole(folder, "/exit").exitCode, kExitCodeApplied);
  ASSERT_TRUE(zentaro->waitForExit(10000));
}

// The system keeps a clip after its program has ended: every way out frees
// the pointer from Zentaro's clip, and leaves one another program set.
TEST_F(CommandLineEndToEnd, EveryWayOutFreesThePointerFromZentarosClipOnly) {
  enum class WayOut { exitCommand, trayMenu };
  for (const WayOut way : {WayOut::exitCommand, WayOut::trayMenu}) {
    SCOPED_TRACE(way == WayOut::exitCommand ? "/exit" : "the tray menu's Exit");
    TempFolder folder;
    prepareFolder(folder);
    ZentaroProcess zentaro(folder.path(), Launch::copyExe, "/monitor2 /lock");
    const HWND tray = startTray(zentaro);
    ASSERT_TRUE(waitUntil([] { return clipIs(kMonitor2); }, 5000)) << describeClip();
    if (way == WayOut::exitCommand) {
      EXPECT_EQ(runFromConsole(folder, "/exit").exitCode, kExitCodeApplied);
      ASSERT_TRUE(zentaro.waitForExit(10000));
    } else {
      exitFromMenu(zentaro, tray);
    }
    EXPECT_TRUE(clipIs(freeClip())) << "caught after the exit: " << describeClip();
  }

  TempFolder folder;
  prepareFolder(folder);
  ZentaroProcess zentaro(folder.path(), Launch::copyExe, "/lock");
  startTray(zentaro);
  ASSERT_TRUE(waitUntil([] { return clipIs(kMonitor1); }, 5000)) << describeClip();
  EXPECT_EQ(runFromConsole(folder, "/unlock").exitCode, kExitCodeApplied);
  const RECT othersClip{200, 200, 600, 500};
  ClipCursor(&othersClip);
  EXPECT_EQ(runFromConsole(folder, "/exit").exitCode, kExitCodeApplied);
  ASSERT_TRUE(zentaro.waitForExit(10000));
  EXPECT_TRUE(clipIs(othersClip)) << "another program's clip was lifted: " << describeClip();
}

// With one monitor there is no monitor 2 to lock to, as its shortcut knows.
TEST_F(CommandLineEndToEnd, Monitor2IsRefusedSingleMonitor) {
  TempFolder folder;
  prepareFolder(folder);
  ZentaroProcess zentaro(folder.path());
  const HWND tray = startTray(zentaro);
  const Ended ended = runFromConsole(folder, "/monitor2 /lock");
  EXPECT_EQ(ended.exitCode, kExitCodeRefused);
  EXPECT_NE(ended.output.find("Refused: /monitor2"), std::string::npos) << ended.output;
  Sleep(300);
  EXPECT_TRUE(clipIs(freeClip())) << describeClip();
  EXPECT_NE(readFile(folder.file("Zentaro.cfg")).find("start=1"), std::string::npos);
  exitFromMenu(zentaro, tray);
}

}  // namespace
