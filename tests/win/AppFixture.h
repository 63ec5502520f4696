#pragma once
// The program's windows created in process by the program's own start-up
// sequence, with a settings folder that starts empty for every test.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ustart.h"
#include "core/AppFolder.h"
#include "core/Globals.h"
#include "core/SettingsFile.h"
#include "lock/LockState.h"
#include "settings/ugrab.h"
#include "settings/umain.h"
#include "tests/InProcessZentaro.h"
#include "tests/TestFiles.h"
#include "tests/TestSupport.h"
#include "tests/win/WindowTest.h"
#include "ui/Application.h"
#include "ui/WideText.h"

namespace testsupport {

using testfiles::readFile;
using testfiles::writeFile;

class AppFixture : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    expectsErrors = true;  // the tests read `errors` themselves
    removeSettings();
    writeSettingsBeforeStart();
    lockState() = {};
    pendingGrab() = {};
    ClipCursor(nullptr);
    zentaro.emplace();
    StartForm = zentaro->StartForm();
    fmain = zentaro->fmain();
    fGrab = zentaro->fGrab();
  }

  void TearDown() override {
    zentaro.reset();
    WindowTest::TearDown();
    removeSettings();
  }

  // A mode box checked the way the hot keys and the settings window's OK
  // leave it: checked, confirmed, armed.
  void chooseMode(int32_t mode) {
    fmain->checkMode(mode);
    lockChoice().setTipMode(mode);
    lockChoice().setConfirmed(true);
    forms().lockEngine->setArmed(true);
  }

  // A program just started can still take the front after this call (its
  // window shows late): as a user would, the window is brought forward
  // again until it stays there.
  static void bringToFront(HWND window) {
    constexpr int kFrontSettleMs = 150;  // longer than Wine takes to hand the front on
    ASSERT_TRUE(pumpUntil(
        [&] {
          if (GetForegroundWindow() != window) SetForegroundWindow(window);
          pumpFor(kFrontSettleMs);
          return GetForegroundWindow() == window;
        },
        5000))
        << "in front: " << className(GetForegroundWindow());
  }

  // Tests that need a stored file write it here, before the forms exist.
  virtual void writeSettingsBeforeStart() {}

  static std::string settingsPath() { return AppFolder() + settingsfile::kMainFile; }
  static void removeSettings() {
    SetFileAttributesW(ui::wide(settingsPath()).c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(ui::wide(settingsPath()).c_str());
  }

  std::optional<InProcessZentaro> zentaro;
  TStartForm* StartForm = nullptr;
  Tfmain* fmain = nullptr;
  TfGrab* fGrab = nullptr;
};

}  // namespace testsupport
