#include "settings/AreaGrab.h"

#include "core/Globals.h"
#include "settings/SettingsLogic.h"
#include "settings/ugrab.h"
#include "ui/Application.h"
#include "ui/Handles.h"
#include "ui/Screen.h"

namespace settings {

namespace {
// Above every monitor, so the settings window is not in the picture.
constexpr int kOffScreenTop = -1500;
}  // namespace

void measureForGrab(const std::vector<ui::Rect>& monitors) {
  std::vector<MonitorSize> sizes;
  for (const ui::Rect& monitor : monitors) sizes.push_back({monitor.width(), monitor.height()});
  const MonitorSize extent = monitorsExtent(sizes);
  pendingGrab().TotalMonitorWidth = extent.width;
  pendingGrab().MaxMonitorHeight = extent.height;
}

// The picture spans all monitors' width and the primary screen's height.
ui::Rect grabArea(ui::Form& settings) {
  const int formerTop = settings.top();
  ui::application().processMessages();
  settings.setTop(kOffScreenTop);
  ui::UniqueBitmap desktopImage = captureDesktop(pendingGrab().TotalMonitorWidth, ui::primaryScreenHeight());
  TfGrab& overlay = *forms().fGrab;
  overlay.setDesktopImage(desktopImage.get());
  overlay.showModal(&settings);
  settings.setTop(formerTop);
  desktopImage.reset();
  return pendingGrab().GrabRect;
}

}  // namespace settings
