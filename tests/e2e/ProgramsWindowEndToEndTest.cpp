// The Programs window of the real Zentaro.exe, opened from the tray menu:
// what a screen reader in another process reads for each row.

#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>

#include "tests/e2e/TrayDriver.h"
#include "ui/WideText.h"

using namespace e2e;

namespace {

// Accessibility calls name a child by a VT_I4 VARIANT; a list's rows count from 1, since 0 means
// the object itself.
VARIANT childOf(long id) {
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

// Gives an empty string unless the call returns S_OK with a name. The BSTR is the caller's to
// free, and SysFreeString accepts null, so one call serves both outcomes.
std::string accessibleName(IAccessible& object, long id) {
  BSTR name = nullptr;
  std::string read;
  if (object.get_accName(childOf(id), &name) == S_OK && name) read = ui::narrow(std::wstring(name, SysStringLen(name)));
  SysFreeString(name);
  return read;
}

// A failed call, or a state that is not a VT_I4, reads as 0: no state bits set.
long accessibleState(IAccessible& object, long id) {
  VARIANT state{};
  return object.get_accState(childOf(id), &state) == S_OK && state.vt == VT_I4 ? state.lVal : 0;
}

class ComApartment {
 public:
  ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComApartment() {
    // S_FALSE, for a thread already initialised, counts as success and needs its own
    // CoUninitialize; a failed call must not be balanced.
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  HRESULT result_;
};

}  // namespace

TEST(ProgramsWindowEndToEnd, AReaderReadsEachRowsNamePathLockAndState) {
  TempFolder folder;
  skipNotice(folder);
  // Row 1 is switched off by on=0; row 2 has no "on" key and is expected to read as on.
  writeFile(folder.file("Zentaro.cfg"),
            "[Program1]\r\npath=C:\\Games\\game.exe\r\nlock=monitor2\r\non=0\r\n\r\n"
            "[Program2]\r\npath=C:\\windows\\notepad.exe\r\nlock=area\r\nx1=10\r\ny1=20\r\nx2=810\r\ny2=620\r\n\r\n");
  ZentaroProcess zentaro(folder.path());
  const HWND tray = startTray(zentaro);
  ASSERT_TRUE(tray);

  ASSERT_TRUE(choose(tray, TrayItem::programs));
  const HWND programs = zentaro.waitForWindow("TfPrograms");
  ASSERT_TRUE(programs && waitUntil([&] { return IsWindowVisible(programs) != FALSE; })) << "the window did not open";
  EXPECT_EQ(windowText(programs), "Programs");
  const HWND list = findDescendant(programs, "SysListView32", "");
  ASSERT_TRUE(list);

  // Declared before the rows are fetched, so COM outlives the interface pointer released below.
  const ComApartment com;
  IAccessible* rows = nullptr;
  ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(list, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                   reinterpret_cast<void**>(&rows))) &&
              rows);
  long count = 0;
  rows->get_accChildCount(&count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(accessibleName(*rows, 1), "game.exe, C:\\Games\\, Monitor 2, off");
  EXPECT_EQ(accessibleName(*rows, 2), "notepad.exe, C:\\windows\\, Drawn area: 10,20 - 810,620, on");
  EXPECT_FALSE(accessibleState(*rows, 1) & STATE_SYSTEM_CHECKED);
  EXPECT_TRUE(accessibleState(*rows, 2) & STATE_SYSTEM_CHECKED);
  EXPECT_TRUE(accessibleState(*rows, 1) & STATE_SYSTEM_SELECTED) << "the first row is selected when it opens";
  rows->Release();

  // IsWindowVisible is false for a hidden and for a destroyed window, so either way of closing
  // ends the wait.
  PostMessageW(programs, WM_CLOSE, 0, 0);
  EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(programs); }));
  exitFromMenu(zentaro, tray);
}
