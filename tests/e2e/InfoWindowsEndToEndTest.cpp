// The monitor details window and the about box of the real Zentaro.exe,
// opened from the tray menu, and the about box's links reaching the program
// this prefix registers for web and mail links.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BuildConfig.h"
#include "tests/e2e/TrayDriver.h"
#include "ui/WideText.h"

using namespace e2e;

namespace {

// Presses of Down from the top of the tray menu (separators are skipped).
constexpr int kMonitorDetailsItem = 8;
constexpr int kAboutItem = 10;

// The text of a control in another process, however long.
std::string wholeText(HWND window) {
  const auto length = static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(length + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return ui::narrow(text);
}

// Points http, https and mailto links at LinkRecorder.exe for the life of the
// object, then puts back what was there. Wine's shell takes a link's default
// action from the machine's classes (the user's classes do not reach it), so
// the test prefix's machine classes are changed.
class LinkRecorderRegistration {
  static inline const HKEY kClasses = HKEY_LOCAL_MACHINE;

 public:
  explicit LinkRecorderRegistration(const std::string& recordFile) {
    std::string command = "\"";
    command.append(buildFolder()).append("LinkRecorder.exe\" \"").append(recordFile).append("\" \"%1\"");
    for (const char* scheme : {"http", "https", "mailto"}) {
      Saved saved;
      saved.schemeKey = std::string("Software\\Classes\\") + scheme;
      HKEY key = nullptr;
      saved.existed = RegOpenKeyExW(kClasses, ui::wide(saved.schemeKey).c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS;
      if (key) RegCloseKey(key);
      saved.command = readDefault(commandKey(saved));
      saved_.push_back(saved);
      writeDefault(commandKey(saved), command);
    }
  }
  ~LinkRecorderRegistration() {
    for (const Saved& saved : saved_) {
      if (!saved.existed)
        RegDeleteTreeW(kClasses, ui::wide(saved.schemeKey).c_str());
      else if (saved.command)
        writeDefault(commandKey(saved), *saved.command);
      else
        RegDeleteKeyValueW(kClasses, ui::wide(commandKey(saved)).c_str(), nullptr);
    }
  }
  LinkRecorderRegistration(const LinkRecorderRegistration&) = delete;
  LinkRecorderRegistration& operator=(const LinkRecorderRegistration&) = delete;

 private:
  struct Saved {
    std::string schemeKey;
    bool existed = false;
    std::optional<std::string> command;
  };
  static std::string commandKey(const Saved& saved) { return saved.schemeKey + "\\shell\\open\\command"; }

 public:
  static std::optional<std::string> readDefault(const std::string& path) {
    wchar_t value[1024]{};
    DWORD size = sizeof(value);
    if (RegGetValueW(kClasses, ui::wide(path).c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
      return std::nullopt;
    return ui::narrow(value);
  }

 private:
  static void writeDefault(const std::string& path, const std::string& value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(kClasses, ui::wide(path).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::wstring text = ui::wide(value);
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }

  std::vector<Saved> saved_;
};

class InfoWindowsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(tray, nullptr); }
  void TearDown() override {
    if (tray) PostMessageW(tray, WM_CLOSE, 0, 0);
    zentaro.waitForExit(10000);
  }

  // A window of Zentaro's that the menu item shows.
  HWND openFromTray(int item, const char* className) {
    if (!chooseTrayMenuItem(tray, item)) return nullptr;
    HWND window = nullptr;
    waitUntil([&] { return (window = findProcessWindow(zentaro.id(), className)) && IsWindowVisible(window); });
    return window;
  }

  void clickCentre(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    clickScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }

  StartedZentaro started;
  const TempFolder& folder = started.folder;
  ZentaroProcess& zentaro = started.process;
  HWND tray = started.tray;
};

TEST_F(InfoWindowsEndToEnd, MonitorDetailsListsBothMonitorsResolutions) {
  const HWND details = openFromTray(kMonitorDetailsItem, "TfDetail");
  ASSERT_NE(details, nullptr) << "the monitor details window did not open";
  std::string listing;
  ASSERT_TRUE(waitUntil([&] {
    const HWND memo = editOf(details, 0);
    listing = memo ? wholeText(memo) : "";
    return listing.find("Resolution 1280 x 1024") != std::string::npos;
  })) << listing;
  EXPECT_NE(listing.find("Resolution 1920 x 1080"), std::string::npos) << listing;
  EXPECT_EQ(windowText(details), "Zentaro - Monitor Details");
}

TEST_F(InfoWindowsEndToEnd, AboutShowsTheRunningVersionAndItsLinksReachTheRegisteredProgram) {
  const std::string record = folder.file("opened.txt");
  const std::string httpsCommand = "Software\\Classes\\https\\shell\\open\\command";
  const std::optional<std::string> before = LinkRecorderRegistration::readDefault(httpsCommand);
  std::optional<LinkRecorderRegistration> registration(std::in_place, record);

  const HWND about = openFromTray(kAboutItem, "Tfabout");
  ASSERT_NE(about, nullptr) << "the about box did not open";
  ASSERT_TRUE(waitUntil([&] { return findDescendant(about, "TLabel", "1.1.0.2") != nullptr; }))
      << "no label shows 1.1.0.2";

  struct Link {
    const char* className;
    std::string text;
    std::string opened;
  };
  for (const Link& link : {Link{"TLTISk", ZENTARO_HOMEPAGE, ZENTARO_HOMEPAGE},
                           Link{"TLabel", ZENTARO_SUPPORT_MAIL, "mailto:" ZENTARO_SUPPORT_MAIL}}) {
    DeleteFileW(ui::wide(record).c_str());
    const HWND label = findDescendant(about, link.className, link.text.c_str());
    ASSERT_NE(label, nullptr) << link.text;
    clickCentre(label);
    std::string seen;
    EXPECT_TRUE(waitUntil([&] { return (seen = readFile(record)) == link.opened; }, 15000))
        << "recorded \"" << seen << "\" for a click on " << link.text;
  }
  const HWND close = findDescendant(about, "TXiButton", "Close");
  ASSERT_NE(close, nullptr);
  clickCentre(close);
  EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(about); })) << "Close ends the box";

  registration.reset();
  EXPECT_EQ(LinkRecorderRegistration::readDefault(httpsCommand), before) << "the prefix's own handler is back";
}

}  // namespace
