// The printed shortcut list on a real printer: the test script's CUPS queue
// "PDF" turns each job into a PDF and a text copy in ZENTARO_PRINT_OUT.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "hotkeys/uhot.h"
#include "tests/win/AppFixture.h"
#include "ui/WideText.h"

using namespace testsupport;

namespace {

// Answers the first system dialog owned by `owner` with `command`.
class DialogAnswerer {
 public:
  // Answering needs its own thread, because the click handler on the test's thread does not return
  // until the dialog is closed. The loop looks every 50 ms for at most 15000 ms, about 300 rounds,
  // and ends early once it has answered or the destructor asks it to stop.
  DialogAnswerer(HWND owner, int command)
      : thread_([this, owner, command] {
          for (int waited = 0; waited < 15000 && !answered_ && !stop_; waited += 50) {
            HWND dialog = nullptr;
            // Passing the previous hit back in continues the search behind it, so the continue
            // below moves on to the next top-level dialog instead of finding the same one again.
            while ((dialog = FindWindowExW(nullptr, dialog, L"#32770", nullptr))) {
              if (GetWindow(dialog, GW_OWNER) != owner || !IsWindowVisible(dialog)) continue;
              // A button press arrives as WM_COMMAND with the button's id in the low word and zero
              // in the high word, so IDOK or IDCANCEL can be passed as it is. Posting does not
              // wait for the dialog to process it.
              PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(command), 0);
              answered_ = true;
              break;
            }
            Sleep(50);
          }
        }) {}
  // If no dialog ever appeared, the stop flag ends the loop after the current 50 ms sleep, so the
  // join does not wait out the full 15 seconds.
  ~DialogAnswerer() {
    stop_ = true;
    thread_.join();
  }
  bool answered() const { return answered_; }

 private:
  // Both flags are shared between the two threads and must stay declared above thread_: members
  // are initialised in declaration order, and the thread reads them as soon as it starts.
  std::atomic<bool> answered_{false};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Turns the Unix path into one the Windows file calls accept, with a trailing separator:
// "/tmp/out" becomes "Z:\tmp\out\". An unset or empty variable gives an empty string, on which the
// tests skip themselves.
std::string printFolder() {
  const char* unixPath = std::getenv("ZENTARO_PRINT_OUT");
  if (!unixPath || !*unixPath) return {};
  std::string path = std::string("Z:") + unixPath + "/";
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// Returns bare file names without the folder, so callers must prepend it to read a file. No match
// and a missing folder both give an empty set.
std::set<std::string> printedTexts(const std::string& folder) {
  std::set<std::string> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(ui::wide(folder + "*.txt").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do names.insert(ui::narrow(found.cFileName));
  while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

class HotKeyPrintTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The forms are fetched only after the base class has set up.
    FHOT = forms().FHOT;
    FHOT->show();
  }
  void TearDown() override {
    FHOT->hide();
    AppFixture::TearDown();
  }
  // Clicks "Print Shortcuts" and answers the printer setup with `command`;
  // returns once the click has been handled.
  void print(int command) {
    // Starts before the click so that it is already watching when the dialog opens. Its destructor
    // joins the thread at the end of this function.
    DialogAnswerer answer(FHOT->handle(), command);
    bool handled = false;
    // The button's own handler is wrapped to learn when it has returned. The wrapper refers to
    // locals of this function, so the original must be put back before returning.
    const auto previous = FHOT->XiButton8.onClick;
    FHOT->XiButton8.onClick = [&] {
      previous();
      handled = true;
    };
    moveMouse(toScreen(FHOT->XiButton8.handle(), 10, 10));
    sendMouse(MOUSEEVENTF_LEFTDOWN);
    sendMouse(MOUSEEVENTF_LEFTUP);
    // A reported error also ends the wait, as does the 20 second limit.
    pumpUntil([&] { return handled || !errors.empty(); }, 20000);
    FHOT->XiButton8.onClick = previous;
  }
  // The text of the first job printed that is not among `before`; empty if
  // none came out.
  std::string nextJob(const std::string& folder, const std::set<std::string>& before) {
    std::string text;
    pumpUntil(
        [&] {
          // The folder is listed afresh on each poll. A new file that still reads as empty leaves
          // text empty, so the wait goes on, up to 60 seconds.
          for (const std::string& name : printedTexts(folder))
            if (!before.count(name)) text = readFile(folder + name);
          return !text.empty();
        },
        60000);
    return text;
  }
  TFHOT* FHOT = nullptr;
};

const std::string kRule(56, '_');

// Counts matches that do not overlap, since each search resumes behind the last hit: 112
// underscores hold kRule twice. The part must not be empty, or the search would never advance.
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST_F(HotKeyPrintTest, APrintBecomesAPageWithTheListAndTodaysDate) {
  const std::string folder = printFolder();
  if (folder.empty()) GTEST_SKIP() << "no test printer (ZENTARO_PRINT_OUT)";
  FHOT->fisHotKey6.setKey(shortcut::kCtrl | shortcut::kAlt | VK_F9);
  // Taken before printing, so that nextJob can tell the new file from those of earlier jobs.
  const std::set<std::string> before = printedTexts(folder);
  print(IDOK);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(FHOT->visible()) << "the dialog stays open";
  // Looks at the lines as displayed: a rule wrapped by the field would be split over two entries
  // and not be found whole.
  const std::vector<std::string> handed = FHOT->Memo1.displayedLines();
  std::string shown;
  for (const std::string& line : handed) shown += "[" + line + "]\n";
  EXPECT_NE(std::find(handed.begin(), handed.end(), kRule), handed.end()) << "the rule is handed over in one line:\n"
                                                                          << shown;

  const std::string text = nextJob(folder, before);
  ASSERT_FALSE(text.empty()) << "no job came out of the PDF printer";
  wchar_t todayText[64]{};
  // Uses the user's short date format, so the expected text follows the machine's locale.
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, todayText,
                 static_cast<int>(std::size(todayText)));
  const std::string today = ui::narrow(todayText);
  for (const std::string& expected :
       {std::string("Zentaro - ShortCuts ( ") + today, std::string("Ctrl+Alt+F12 : Lock / Unlock Cursor"),
        std::string("None : Lock User Defined Area"), std::string("None : Lock Monitor 1 Area"),
        std::string("None : Lock Monitor 2 Area"), std::string("None : Lock Window In Front"),
        std::string("Ctrl+Alt+F9 : Lock Monitor Under Pointer"), std::string("None : Move freely while held")}) {
    // pdftotext may render runs of blanks as one.
    std::string squeezed;
    for (char c : text)
      if (!(c == ' ' && !squeezed.empty() && squeezed.back() == ' ')) squeezed += c;
    EXPECT_NE(squeezed.find(expected), std::string::npos) << expected << "\nin:\n" << text;
  }
  // The count shows that the page holds no underscores beyond one rule's worth; the next check
  // shows that they stand together unbroken.
  EXPECT_EQ(std::count(text.begin(), text.end(), '_'), 56);
  EXPECT_NE(text.find(kRule), std::string::npos) << "the rule prints whole:\n" << text;
}

// The field is emptied before each print: the second job is the list once.
TEST_F(HotKeyPrintTest, TwoPrintsInARowPrintTheListOnceEach) {
  const std::string folder = printFolder();
  if (folder.empty()) GTEST_SKIP() << "no test printer (ZENTARO_PRINT_OUT)";
  for (int job = 1; job <= 2; ++job) {
    SCOPED_TRACE(job);
    // Taken anew in each round, otherwise the second round could pick up the first job's file.
    const std::set<std::string> before = printedTexts(folder);
    print(IDOK);
    // A list appended to the previous one would give 34 lines in the second round.
    EXPECT_EQ(FHOT->Memo1.lines().size(), 17u);
    const std::string text = nextJob(folder, before);
    ASSERT_FALSE(text.empty()) << "no job came out of the PDF printer";
    EXPECT_EQ(occurrences(text, "Zentaro - ShortCuts"), 1u) << text;
    EXPECT_EQ(occurrences(text, kRule), 1u) << text;
  }
  EXPECT_TRUE(errors.empty());
}

// The list shows the shortcuts in effect, not an edit that was cancelled.
TEST_F(HotKeyPrintTest, AShortcutTypedAndCancelledIsNotWhatPrints) {
  const std::string folder = printFolder();
  if (folder.empty()) GTEST_SKIP() << "no test printer (ZENTARO_PRINT_OUT)";
  // Changes only what the field shows. The shortcut in effect stays unset, which is why the list
  // is expected to say None.
  FHOT->HotKey2.setValue(shortcut::toFieldValue(shortcut::kCtrl | shortcut::kAlt | VK_F5));
  FHOT->HotKey6.setValue(shortcut::toFieldValue(shortcut::kCtrl | shortcut::kAlt | VK_F6));
  FHOT->freeKeyBox(lock::FreeKey::shift).click();
  FHOT->xcancel.click();
  ASSERT_FALSE(FHOT->visible());
  FHOT->show();
  // Without this leftover edit the test would prove nothing, as the field and the shortcut in
  // effect would agree.
  ASSERT_EQ(shortcut::fromFieldValue(FHOT->HotKey2.value()), shortcut::kCtrl | shortcut::kAlt | VK_F5)
      << "the edit is still in the field";

  const std::set<std::string> before = printedTexts(folder);
  print(IDOK);
  const std::vector<std::string> lines = FHOT->Memo1.lines();
  // Stops the test here on a wrong size, because the lines below index up to 16, the last of 17.
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[6], "  None : Lock User Defined Area ");
  EXPECT_EQ(lines[14], "  None : Lock Monitor Under Pointer ");
  EXPECT_EQ(lines[16], "  None : Move freely while held ");
  const std::string text = nextJob(folder, before);
  ASSERT_FALSE(text.empty()) << "no job came out of the PDF printer";
  EXPECT_EQ(text.find("Ctrl+Alt+F5"), std::string::npos) << text;
  EXPECT_EQ(text.find("Ctrl+Alt+F6"), std::string::npos) << text;
  EXPECT_TRUE(errors.empty());
}

TEST_F(HotKeyPrintTest, CancellingThePrinterSetupPrintsNothing) {
  const std::string folder = printFolder();
  if (folder.empty()) GTEST_SKIP() << "no test printer (ZENTARO_PRINT_OUT)";
  const std::set<std::string> before = printedTexts(folder);
  print(IDCANCEL);
  EXPECT_TRUE(FHOT->Memo1.lines().empty()) << "nothing is even built";
  // Nothing to wait for: a job, if any, would appear within this time.
  pumpFor(4000);
  // Comparing the whole sets catches a new file whatever its name.
  EXPECT_EQ(printedTexts(folder), before);
  EXPECT_TRUE(errors.empty());
}

// Runs only once the test script has removed the printer queue.
TEST_F(HotKeyPrintTest, NoPrinterGivesAClearMessageAndTheDialogStaysUsable) {
  print(IDOK);
  // Must hold before errors[0] is read. The error itself is what lets print return early here if
  // the handler has not finished.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("No printer is installed"), std::string::npos) << errors[0];
  EXPECT_TRUE(FHOT->visible());
  // Calls the handler directly instead of clicking, to show that the dialog can still be closed
  // after the failed print.
  FHOT->XiButton7Click();
  EXPECT_FALSE(FHOT->visible());
}

}  // namespace
