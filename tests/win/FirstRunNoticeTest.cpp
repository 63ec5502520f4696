// The first-run notice on real windows: when it shows, what each way of
// closing it leaves in "Zentaroag.cfg", and what a settings file that cannot
// be read or written does. The notice runs its own modal loop inside
// FormCreate, so each test plays its input from a timer of that loop.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/umessage1.h"
#include "core/AppFolder.h"
#include "core/SettingsFile.h"
#include "tests/TestSupport.h"
#include "tests/win/WindowTest.h"
#include "ui/Application.h"
#include "ui/Handles.h"
#include "ui/Timer.h"
#include "ui/WideText.h"

using namespace testsupport;

namespace {

const std::string& settingsPath() {
  static const std::string path = AppFolder() + settingsfile::kNoticeFile;
  return path;
}

std::optional<std::string> settingsText() {
  std::ifstream file(ui::wide(settingsPath()).c_str(), std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeSettings(const std::string& text) {
  std::ofstream(ui::wide(settingsPath()).c_str(), std::ios::binary) << text;
}

void removeSettings() {
  SetFileAttributesW(ui::wide(settingsPath()).c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(ui::wide(settingsPath()).c_str());
}

class FirstRunNoticeTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    removeSettings();
  }
  void TearDown() override {
    WindowTest::TearDown();
    removeSettings();
  }
};

// What one FormCreate did.
struct Outcome {
  bool shown = false;     // the notice came up modally
  bool timedOut = false;  // the input did not close it; the test closed it
};

// Runs FormCreate. Once the notice is up and active, `act` queues its input
// (SendInput from this thread is fine: the notice's own loop takes it). A
// notice the input fails to close is closed after a bound, so a fault fails
// the test instead of hanging it.
Outcome runFormCreate(Tfmessage& notice, const std::function<void()>& act) {
  Outcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  ui::Timer watch(20);
  watch.onTimer = [&] {
    if (!outcome.shown && notice.modal() && notice.showing() && notice.active()) {
      outcome.shown = true;
      act();
    } else if (!outcome.timedOut && std::chrono::steady_clock::now() > deadline) {
      outcome.timedOut = true;
      notice.setModalResult(ui::ModalResult::cancel);
    }
  };
  notice.FormCreate();
  return outcome;
}

void clickOk(Tfmessage& notice) { clickAt(toScreen(notice.bb1.handle(), 37, 12)); }
void tickBox(Tfmessage& notice) { clickAt(toScreen(notice.CheckBox1.handle(), 6, 8)); }
void closeByMessage(Tfmessage& notice) { PostMessageW(notice.handle(), WM_CLOSE, 0, 0); }

// Where the system put the caption's close box: asked of the window itself,
// along the caption's middle line from the right.
std::optional<POINT> closeBoxPoint(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  POINT client{0, 0};
  ClientToScreen(window, &client);
  const int y = (frame.top + client.y) / 2;
  for (int x = frame.right - 1; x > frame.left; --x) {
    const LPARAM at = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    if (SendMessageW(window, WM_NCHITTEST, 0, at) == HTCLOSE) return POINT{x - 4, y};
  }
  return std::nullopt;
}

// --- Confirming: the OK button, by mouse or by Escape, with the box clear
// or ticked, writes the file; the next start shows the notice unless ticked.

struct Confirm {
  const char* name;
  bool tick;
  void (*press)(Tfmessage&);
  const char* written;
};
void PrintTo(const Confirm& c, std::ostream* out) { *out << c.name; }

class ConfirmTest : public FirstRunNoticeTest, public ::testing::WithParamInterface<Confirm> {};

TEST_P(ConfirmTest, WritesTheBoxAndDecidesTheNextStart) {
  const Confirm& c = GetParam();
  {
    Tfmessage fmessage;
    EXPECT_FALSE(fmessage.CheckBox1.checked());
    const Outcome first = runFormCreate(fmessage, [&] {
      if (c.tick) tickBox(fmessage);
      c.press(fmessage);
    });
    EXPECT_TRUE(first.shown) << "no settings file: the notice must show";
    EXPECT_FALSE(first.timedOut) << "the notice did not close";
    EXPECT_FALSE(fmessage.visible());
  }
  EXPECT_EQ(settingsText(), std::optional<std::string>(c.written));

  Tfmessage nextStart;
  const Outcome next = runFormCreate(nextStart, [&] { closeByMessage(nextStart); });
  EXPECT_EQ(next.shown, !c.tick);
}

const Confirm kConfirms[] = {
    {"OkClear", false, clickOk, "[Options]\r\noptIkonAgain=0\r\n\r\n"},
    {"OkTicked", true, clickOk, "[Options]\r\noptIkonAgain=1\r\n\r\n"},
    {"EscapeClear", false, [](Tfmessage&) { pressKey(VK_ESCAPE); }, "[Options]\r\noptIkonAgain=0\r\n\r\n"},
    {"EscapeTicked", true, [](Tfmessage&) { pressKey(VK_ESCAPE); }, "[Options]\r\noptIkonAgain=1\r\n\r\n"},
};
INSTANTIATE_TEST_SUITE_P(FirstRunNotice, ConfirmTest, ::testing::ValuesIn(kConfirms),
                         [](const auto& info) { return std::string(info.param.name); });

// --- What is stored decides whether the notice shows; closing it without OK
// leaves the file as it was.

struct Stored {
  const char* name;
  std::optional<std::string> text;
  bool shown;
};
void PrintTo(const Stored& s, std::ostream* out) { *out << s.name; }

class StoredValueTest : public FirstRunNoticeTest, public ::testing::WithParamInterface<Stored> {};

TEST_P(StoredValueTest, OnlyOneKeepsTheNoticeAway) {
  const Stored& s = GetParam();
  if (s.text) writeSettings(*s.text);
  Tfmessage fmessage;
  const Outcome outcome = runFormCreate(fmessage, [&] { closeByMessage(fmessage); });
  EXPECT_EQ(outcome.shown, s.shown);
  EXPECT_FALSE(outcome.timedOut);
  EXPECT_EQ(settingsText(), s.text);
}

INSTANTIATE_TEST_SUITE_P(FirstRunNotice, StoredValueTest,
                         ::testing::Values(Stored{"NoFile", std::nullopt, true},
                                           Stored{"One", "[Options]\r\noptIkonAgain=1\r\n", false},
                                           Stored{"Two", "[Options]\r\noptIkonAgain=2\r\n", true},
                                           Stored{"NotANumber", "[Options]\r\noptIkonAgain=yes\r\n", true},
                                           Stored{"OtherSection", "[Config]\r\noptIkonAgain=1\r\n", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The system's ways of closing a window end the notice and write nothing.

TEST_F(FirstRunNoticeTest, CaptionCloseBoxAndAltF4WriteNothing) {
  using Close = std::function<void(Tfmessage&)>;
  const std::pair<const char*, Close> closes[] = {
      {"close box",
       [](Tfmessage& notice) {
         const auto at = closeBoxPoint(notice.handle());
         ASSERT_TRUE(at) << "the caption has no close box";
         clickAt(*at);
       }},
      {"Alt+F4",
       [](Tfmessage&) {
         sendKey(VK_MENU, true);
         pressKey(VK_F4);
         sendKey(VK_MENU, false);
       }},
  };
  for (const auto& [name, close] : closes) {
    Tfmessage fmessage;
    const Outcome outcome = runFormCreate(fmessage, [&] { close(fmessage); });
    EXPECT_TRUE(outcome.shown) << name;
    EXPECT_FALSE(outcome.timedOut) << name << " did not close the notice";
    EXPECT_FALSE(settingsText()) << name << " wrote the settings file";
  }
}

// --- Failures: shown in the error box, never fatal.

TEST_F(FirstRunNoticeTest, UnwritableFileShowsTheErrorAndTheNoticeStillCloses) {
  const std::string before = "[Options]\r\noptIkonAgain=0\r\n";
  writeSettings(before);
  ASSERT_TRUE(SetFileAttributesW(ui::wide(settingsPath()).c_str(), FILE_ATTRIBUTE_READONLY));

  Tfmessage fmessage;
  const Outcome outcome = runFormCreate(fmessage, [&] {
    tickBox(fmessage);
    clickOk(fmessage);
  });
  EXPECT_TRUE(outcome.shown);
  EXPECT_FALSE(outcome.timedOut) << "a failed save must not keep the notice open";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Cannot save " + settingsPath() + ": ", 0), 0u) << errors[0];
  EXPECT_EQ(settingsText(), before);
  errors.clear();
}

TEST_F(FirstRunNoticeTest, UnreadableFileShowsTheErrorAndNoNotice) {
  writeSettings("[Options]\r\noptIkonAgain=0\r\n");
  // Another program holding the file open without sharing it.
  const ui::UniqueHandle lock(CreateFileW(ui::wide(settingsPath()).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(lock);

  Tfmessage fmessage;
  const Outcome outcome = runFormCreate(fmessage, [&] { closeByMessage(fmessage); });
  EXPECT_FALSE(outcome.shown);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Cannot read " + settingsPath() + ": ", 0), 0u) << errors[0];
  errors.clear();
}

}  // namespace
