#pragma once
// The program's windows created in this process through the program's own
// start-up sequence, and taken down again newest first. The first-run notice
// is switched off for the run, so its modal loop cannot hold a test; its own
// tests drive it.

#include <windows.h>

#include <optional>
#include <string>

#include "app/ProgramWindows.h"
#include "core/AppFolder.h"
#include "core/Globals.h"
#include "core/SettingsFile.h"
#include "tests/TestFiles.h"
#include "ui/Application.h"
#include "ui/WideText.h"

class InProcessZentaro {
 public:
  InProcessZentaro() {
    ui::application().initialize();
    testfiles::writeFile(noticeSettingsPath(), "[Options]\r\noptIkonAgain=1\r\n");
    windows_.emplace();
  }
  ~InProcessZentaro() {
    ClipCursor(nullptr);
    windows_.reset();
    DeleteFileW(ui::wide(noticeSettingsPath()).c_str());
  }
  InProcessZentaro(const InProcessZentaro&) = delete;
  InProcessZentaro& operator=(const InProcessZentaro&) = delete;

  TStartForm* StartForm() const { return forms().StartForm; }
  Tfmain* fmain() const { return forms().fmain; }
  TfGrab* fGrab() const { return forms().fGrab; }

 private:
  static std::string noticeSettingsPath() { return AppFolder() + settingsfile::kNoticeFile; }

  std::optional<ProgramWindows> windows_;
};
