#pragma once
// The program's first windows, created in process as the entry point creates
// them, with a settings folder that starts empty for every test.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppFolder.h"
#include "app/Forms.h"
#include "app/LockState.h"
#include "app/ustart.h"
#include "settings/PendingGrab.h"
#include "settings/ugrab.h"
#include "settings/umain.h"
#include "tests/InProcessZentaro.h"
#include "tests/TestFiles.h"
#include "tests/win/TestSupport.h"
#include "ui/Application.h"

namespace testsupport {

using testfiles::readFile;
using testfiles::writeFile;

inline RECT currentClip() {
  RECT clip{};
  GetClipCursor(&clip);
  return clip;
}

// The clip when nothing confines the pointer: the whole virtual screen.
inline RECT freeClip() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

inline bool sameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::string describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::application().initialize();
    ui::application().setErrorSink([this](const std::string& text) { errors.push_back(text); });
    removeSettings();
    writeSettingsBeforeStart();
    lockState() = {};
    pendingGrab() = {};
    ClipCursor(nullptr);
    moveMouse({5, 1070});
    zentaro.emplace();
    StartForm = zentaro->StartForm();
    fmain = zentaro->fmain();
    fGrab = zentaro->fGrab();
  }

  void TearDown() override {
    zentaro.reset();
    ui::application().setErrorSink({});
    removeSettings();
  }

  // Tests that need a stored file write it here, before the forms exist.
  virtual void writeSettingsBeforeStart() {}

  static std::string settingsPath() { return AppFolder() + kMainSettingsFile; }
  static void removeSettings() {
    SetFileAttributesA(settingsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(settingsPath().c_str());
  }

  std::vector<std::string> errors;
  std::optional<InProcessZentaro> zentaro;
  TStartForm* StartForm = nullptr;
  Tfmain* fmain = nullptr;
  TfGrab* fGrab = nullptr;
};

}  // namespace testsupport
