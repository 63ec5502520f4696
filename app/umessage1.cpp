#include "app/umessage1.h"

#include "core/SettingsFile.h"
#include "ui/Application.h"
#include "ui/Colors.h"
#include "ui/Errors.h"
#include "ui/IniFile.h"

namespace {

using settingsfile::kDontShowAgain;
using settingsfile::kOptions;
using settingsfile::noticePath;

}  // namespace

Tfmessage::Tfmessage()
    : ui::Form({.className = "Tfmessage",
                .caption = "Zentaro",
                .clientWidth = 437,
                .clientHeight = 342,
                .borderless = false,
                .stayOnTop = true,
                .centred = true,
                .color = ui::kWhite}),
      Image1(*this, 8, 16, "FIRSTRUN"),
      Label1(*this, 11, 240, "The Zentaro icon is in your System Tray. Click on icon to start."),
      CheckBox1(*this, {18, 280, 129, 17}, "Don't show again"),
      Panel1(*this, {0, 301, 437, 41}),
      bb1(Panel1, {346, 8, 75, 25}, "OK") {
  Label1.setBold(true);
  Label1.setCaption(Label1.text());  // measured again in the bold font
  CheckBox1.setBold(true);
  Panel1.setColor(ui::kWhite);
  Panel1.setAlign(ui::Align::bottom);
  bb1.setCancel(true);
  bb1.setModalResult(ui::ModalResult::cancel);
  bb1.onClick = [this] { bb1Click(); };
}

// An unreadable settings file must not stop start-up: the error is shown as
// any other would be, and the notice waits for the next start.
void Tfmessage::FormCreate() {
  int dontShow = 0;
  try {
    dontShow = ui::IniFile(noticePath()).readInteger(kOptions, kDontShowAgain, 0);
  } catch (const ui::AppError& error) {
    ui::application().showError(error.what());
    return;
  }
  if (dontShow != 1) showModal();
}

// A failed save escapes to the application's error box; the notice closes
// all the same, because the button set the modal result before calling us.
void Tfmessage::bb1Click() {
  ui::IniFile settings(noticePath());
  settings.writeInteger(kOptions, kDontShowAgain, CheckBox1.checked() ? 1 : 0);
  settings.updateFile();
}
