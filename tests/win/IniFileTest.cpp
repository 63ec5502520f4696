/*
 * Checks settings files on a real disk: a test writes raw bytes, works on them through IniFile,
 * then compares the bytes and the folder listing, so layout and leftover files count as well as
 * values. Changes are made on the object and saved with updateFile(); load and save failures are
 * expected as AppError. One test runs the inisave steps by hand to look at the disk between them.
 * The fixture creates the folder first and empties and removes it afterwards.
 */
#include "ui/IniFile.h"

#include "ui/Errors.h"
#include "ui/Handles.h"
#include "ui/WideText.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ui {
namespace {

constexpr std::string_view kOldText = "[Main]\r\nWidth=640\r\n\r\n";

// Each test works in its own fresh folder under the system's temp folder.
class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t base[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, base), 0u);
    // Process id and test name keep parallel runs apart. CreateDirectoryW fails on an existing
    // folder, so leftovers stop the test instead of feeding it old files.
    folder_ = ui::narrow(base) + "zentaro-ini-" + std::to_string(GetCurrentProcessId()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(CreateDirectoryW(ui::wide(folder_).c_str(), nullptr)) << folder_;
    path_ = folder_ + "\\Zentaro.ini";
  }

  void TearDown() override {
    for (const std::string& name : folderEntries()) {
      const std::string file = folder_ + "\\" + name;
      // DeleteFileW refuses read-only files, and one test leaves such a file behind.
      SetFileAttributesW(ui::wide(file).c_str(), FILE_ATTRIBUTE_NORMAL);
      // DeleteFileW also fails on a folder; RemoveDirectoryW then takes it, provided it is empty.
      if (!DeleteFileW(ui::wide(file).c_str())) RemoveDirectoryW(ui::wide(file).c_str());
    }
    SetFileAttributesW(ui::wide(folder_).c_str(), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(RemoveDirectoryW(ui::wide(folder_).c_str())) << folder_;
  }

  // Names keep the order the file system gives, unsorted. A failed search gives an empty list.
  std::vector<std::string> folderEntries() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(ui::wide(folder_ + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::string name = ui::narrow(found.cFileName);
      if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
  }

  static void writeBytes(const std::string& path, std::string_view text) {
    // Binary mode keeps line ends as given. The unnamed stream closes at the end of the statement,
    // so the file is complete and free on return.
    std::ofstream(ui::wide(path).c_str(), std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
  }

  // A file that cannot be opened reads as an empty string.
  static std::string readBytes(const std::string& path) {
    std::ifstream file(ui::wide(path).c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  static bool exists(const std::string& path) {
    return GetFileAttributesW(ui::wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  // The save must fail with a message naming the file, and leave the folder
  // exactly as it was (no temporary file behind).
  void expectFailedSaveLeavesOldFile(IniFile& ini) {
    const std::vector<std::string> before = folderEntries();
    try {
      ini.updateFile();
      // ADD_FAILURE does not leave the function, so the folder is still compared.
      ADD_FAILURE() << "save succeeded";
    } catch (const AppError& error) {
      EXPECT_NE(std::string(error.what()).find(ini.path()), std::string::npos) << error.what();
    }
    EXPECT_EQ(folderEntries(), before);
  }

  std::string folder_;
  std::string path_;
};

TEST_F(IniFileTest, MissingFileGivesDefaultsAndReadingCreatesNothing) {
  for (const std::string& path : {path_, folder_ + "\\NoSuchFolder\\Zentaro.ini"}) {
    IniFile ini(path);
    EXPECT_FALSE(ini.sectionExists("Main"));
    EXPECT_EQ(ini.readInteger("Main", "Width", 320), 320);
    EXPECT_EQ(ini.readString("Main", "Title", "Zentaro"), "Zentaro");
    // With nothing changed, saving must neither throw nor create the file, even where the folder
    // is missing.
    ini.updateFile();
    EXPECT_FALSE(exists(path)) << path;
  }
}

TEST_F(IniFileTest, SaveWritesTheWholeFileAndReloads) {
  writeBytes(path_, "; mine\n[main]\nwidth = 640\n[Plugin]\nOpaque=keep me\nhalf typed");
  {
    IniFile ini(path_);
    ini.writeInteger("Main", "Width", 800);
    ini.writeString("Main", "Title", "");
    ini.writeInteger("Window", "Left", -20);
    ini.updateFile();
  }
  // Existing spelling wins: "Main" and "Width" update [main] and width, and "width = 640" becomes
  // "width=800". New keys end their section, new sections end the file, and the line without "="
  // survives; the text before the first section does not.
  EXPECT_EQ(readBytes(path_),
            "[main]\r\nwidth=800\r\nTitle=\r\n\r\n"
            "[Plugin]\r\nOpaque=keep me\r\nhalf typed\r\n\r\n"
            "[Window]\r\nLeft=-20\r\n\r\n");
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"Zentaro.ini"});

  const IniFile reloaded(path_);
  EXPECT_EQ(reloaded.readInteger("MAIN", "WIDTH", 0), 800);
  // A stored empty value counts as present, so the default is not used.
  EXPECT_EQ(reloaded.readString("Main", "Title", "default"), "");
  EXPECT_EQ(reloaded.readInteger("Window", "Left", 0), -20);
}

TEST_F(IniFileTest, SaveInterruptedAfterTemporaryFileKeepsOldFile) {
  writeBytes(path_, kOldText);
  const std::string newText = "[Main]\r\nWidth=800\r\n\r\n";

  const std::string temporary = inisave::writeTemporaryFile(path_, newText);
  // A crash here: the settings file is untouched, the next start reads it.
  EXPECT_EQ(readBytes(path_), kOldText);
  EXPECT_EQ(IniFile(path_).readInteger("Main", "Width", 0), 640);
  EXPECT_EQ(readBytes(temporary), newText);
  // Searching backwards from position 0 can match only at the start, making this a prefix test.
  EXPECT_EQ(temporary.rfind(folder_ + "\\", 0), 0u) << "temporary file must share the folder: " << temporary;

  inisave::replaceFile(temporary, path_);
  EXPECT_EQ(readBytes(path_), newText);
  EXPECT_FALSE(exists(temporary));
}

TEST_F(IniFileTest, ReadOnlyFileFailsToSaveAndKeepsOldContent) {
  writeBytes(path_, kOldText);
  ASSERT_TRUE(SetFileAttributesW(ui::wide(path_).c_str(), FILE_ATTRIBUTE_READONLY));
  IniFile ini(path_);
  ini.writeInteger("Main", "Width", 800);
  expectFailedSaveLeavesOldFile(ini);
  EXPECT_EQ(readBytes(path_), kOldText);
}

TEST_F(IniFileTest, SaveIntoMissingFolderFails) {
  IniFile ini(folder_ + "\\NoSuchFolder\\Zentaro.ini");
  // The pending change matters: without one, saving to a missing folder succeeds quietly.
  ini.writeInteger("Main", "Width", 800);
  expectFailedSaveLeavesOldFile(ini);
}

TEST_F(IniFileTest, FileThatCannotBeReadThrows) {
  writeBytes(path_, kOldText);
  // A folder with a file's name exists but cannot be read as one, so it must not pass for a
  // missing file and give defaults.
  const std::string subfolder = folder_ + "\\Settings.ini";
  ASSERT_TRUE(CreateDirectoryW(ui::wide(subfolder).c_str(), nullptr));
  {
    // Held by another program that allows no sharing.
    const UniqueHandle locked(
        CreateFileW(ui::wide(path_).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(locked);
    for (const std::string& path : {path_, subfolder}) {
      try {
        IniFile ini(path);
        ADD_FAILURE() << "loaded " << path;
      } catch (const AppError& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
      }
    }
  }
  // Read only after the block has closed the handle; while it is held, this open would fail too.
  EXPECT_EQ(readBytes(path_), kOldText);
}

}  // namespace
}  // namespace ui
