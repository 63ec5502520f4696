// The real program in a folder whose name the system's ANSI code page cannot
// spell: it starts without an error, saves and reads back its settings
// there, names itself correctly in the autostart entry, and remembers the
// first-run notice beside itself.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/e2e/TrayDriver.h"
#include "ui/WideText.h"

using namespace e2e;

namespace {

// Cyrillic, Chinese and Greek: no single ANSI code page holds all three.
const std::string kFolderName =
    "zentaro-e2e \xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0 \xE6\x96\x87\xE4\xBB\xB6 "
    "\xCF\x86\xCE\xAC\xCE\xBA\xCE\xB5\xCE\xBB\xCE\xBF\xCF\x82";

constexpr RECT kMonitor2{1920, 0, 3200, 1024};
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kRunValue[] = L"Halvane-Zentaro";

// The text after a trip through the process's ANSI code page and back.
std::wstring throughAnsi(const std::wstring& text) {
  const int length = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), length, ansi.data(), bytes, nullptr, nullptr);
  const int units = MultiByteToWideChar(CP_ACP, 0, ansi.data(), bytes, nullptr, 0);
  std::wstring back(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), bytes, back.data(), units);
  return back;
}

std::optional<std::string> runValue() {
  wchar_t value[1024]{};
  DWORD size = sizeof(value);
  if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, kRunValue, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return ui::narrow(value);
}

// The user's own autostart value, put back (or removed again) when the test
// is over, whatever the program wrote meanwhile.
class SavedRunValue {
 public:
  SavedRunValue() : saved_(runValue()) {}
  ~SavedRunValue() {
    if (!saved_) {
      RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kRunValue);
      return;
    }
    const std::wstring text = ui::wide(*saved_);
    RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kRunValue, REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  SavedRunValue(const SavedRunValue&) = delete;
  SavedRunValue& operator=(const SavedRunValue&) = delete;

 private:
  std::optional<std::string> saved_;
};

class UnicodeFolderEndToEnd : public ::testing::Test {
 protected:
  // Without this the tests could pass on a machine whose ANSI code page is
  // UTF-8, where the ANSI functions would spell the folder too.
  void SetUp() override {
    const std::wstring name = ui::wide(kFolderName);
    ASSERT_NE(throughAnsi(name), name) << "the ANSI code page (" << GetACP()
                                       << ") spells the folder name: the run needs a locale without UTF-8";
  }
  void TearDown() override { ClipCursor(nullptr); }

  static void expectNoErrorBox(const ZentaroProcess& zentaro) {
    ASSERT_TRUE(zentaro.waitForInputIdle(10000));
    HWND box = findProcessWindow(zentaro.id(), "#32770");
    EXPECT_FALSE(box && IsWindowVisible(box)) << "error box: " << windowText(GetDlgItem(box, 0xFFFF));
  }

  TempFolder folder{kFolderName};
};

TEST_F(UnicodeFolderEndToEnd, StartsWithoutAnErrorAndKeepsItsModeAcrossARestart) {
  skipNotice(folder);
  {
    ZentaroProcess zentaro(folder.path());
    HWND tray = startTray(zentaro);
    expectNoErrorBox(zentaro);
    HWND settings = openSettings(zentaro, tray);
    clickAt(settings, SettingsWindowPlaces::monitor2());
    confirm(settings);
    expectNoErrorBox(zentaro);
    exitFromMenu(zentaro, tray);
  }
  // All ASCII, so written byte for byte as ever.
  const std::string saved = readFile(folder.file("Zentaro.cfg"));
  EXPECT_NE(saved.find("start=2"), std::string::npos) << "Monitor 2 saved beside the program:\n" << saved;

  ZentaroProcess again(folder.path(), ZentaroProcess::Launch::existingExe);
  HWND tray = startTray(again);
  expectNoErrorBox(again);
  ASSERT_TRUE(choose(tray, TrayItem::lockCursor));
  EXPECT_TRUE(waitUntil([] { return clipIs(kMonitor2); }, 3000)) << describe(currentClip());
  exitFromMenu(again, tray);
}

TEST_F(UnicodeFolderEndToEnd, LoadAtStartupNamesThisCopyInTheRunValue) {
  const SavedRunValue userValue;
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kRunValue);
  skipNotice(folder);
  ZentaroProcess zentaro(folder.path());
  HWND tray = startTray(zentaro);
  ASSERT_TRUE(choose(tray, TrayItem::loadAtStartup));
  EXPECT_TRUE(waitUntil([] { return runValue().has_value(); }, 3000));
  std::string quoted(1, '"');
  quoted.append(folder.file("Zentaro.exe")).push_back('"');
  EXPECT_EQ(runValue(), std::optional<std::string>(quoted));
  expectNoErrorBox(zentaro);
  exitFromMenu(zentaro, tray);
}

TEST_F(UnicodeFolderEndToEnd, TheFirstRunNoticeIsRememberedBesideTheProgram) {
  ZentaroProcess zentaro(folder.path());
  HWND notice = zentaro.waitForWindow("Tfmessage");
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(notice) != FALSE; }));
  expectNoErrorBox(zentaro);
  HWND ok = findDescendant(notice, "Button", "OK");
  ASSERT_NE(ok, nullptr);
  clickClient(ok, 20, 10);
  ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(notice); }));
  EXPECT_EQ(readFile(folder.file("Zentaroag.cfg")), "[Options]\r\noptIkonAgain=0\r\n\r\n");
  expectNoErrorBox(zentaro);
  exitFromMenu(zentaro, startTray(zentaro));
}

}  // namespace
