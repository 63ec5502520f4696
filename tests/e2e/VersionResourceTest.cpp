// What a user sees in the properties of Zentaro.exe, and what Windows reads
// before it starts it: the machine type and the manifest. Each build's tests
// read the Zentaro.exe beside them, so a mix-up of the 32-bit and 64-bit
// builds cannot pass.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/ZentaroProcess.h"
#include "ui/WideText.h"

namespace {

// The block must stay alive during the call, because the pointer from VerQueryValueW leads into it
// and is never freed. A missing or empty string yields an empty result, so the comparison in the
// test fails instead of reading through a null pointer.
std::string versionString(const std::vector<char>& block, const char* name) {
  wchar_t* value = nullptr;
  UINT length = 0;
  const std::string path = std::string("\\StringFileInfo\\040904E4\\") + name;
  if (!VerQueryValueW(block.data(), ui::wide(path).c_str(), reinterpret_cast<void**>(&value), &length) || !length)
    return {};
  return ui::narrow(value);
}

TEST(VersionResource, CarriesFileAndProductVersionAndItsStrings) {
  const std::string exe = e2e::buildFolder() + "Zentaro.exe";
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(ui::wide(exe).c_str(), &ignored);
  // The size is 0 when the file is absent or carries no version resource, so the test stops before
  // it queries an empty block.
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(ui::wide(exe).c_str(), 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(1, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(2, 0));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(1, 1));

  EXPECT_EQ(versionString(block, "FileVersion"), "1.1.0.2");
  EXPECT_EQ(versionString(block, "ProductVersion"), "1.1");
  EXPECT_EQ(versionString(block, "ProductName"), "Zentaro");
  EXPECT_EQ(versionString(block, "OriginalFilename"), "Zentaro.exe");
}

#ifdef _WIN64
// The expected machine follows the bitness this test program itself is compiled for, not anything
// read at run time.
constexpr WORD kOwnMachine = IMAGE_FILE_MACHINE_AMD64;
constexpr const char* kOwnManifestArchitecture = "processorArchitecture=\"amd64\"";
#else
constexpr WORD kOwnMachine = IMAGE_FILE_MACHINE_I386;
constexpr const char* kOwnManifestArchitecture = "processorArchitecture=\"x86\"";
#endif

// Binary mode keeps each byte as it is on disk. A file that cannot be opened gives an empty
// vector, which the size check in the test reports.
std::vector<char> fileBytes(const std::string& path) {
  std::ifstream file(ui::wide(path).c_str(), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ExeImage, IsBuiltForTheMachineOfItsTests) {
  const std::vector<char> image = fileBytes(e2e::buildFolder() + "Zentaro.exe");
  ASSERT_GT(image.size(), sizeof(IMAGE_DOS_HEADER));
  IMAGE_DOS_HEADER dos{};
  std::memcpy(&dos, image.data(), sizeof(dos));
  ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
  // The 4 signature bytes and the 20-byte file header must both lie inside the file before they
  // are copied out. With e_lfanew at 128, for example, the file needs at least 152 bytes.
  ASSERT_LE(static_cast<std::size_t>(dos.e_lfanew) + 4 + sizeof(IMAGE_FILE_HEADER), image.size());
  DWORD signature = 0;
  std::memcpy(&signature, image.data() + dos.e_lfanew, sizeof(signature));
  ASSERT_EQ(signature, IMAGE_NT_SIGNATURE);
  IMAGE_FILE_HEADER header{};
  std::memcpy(&header, image.data() + dos.e_lfanew + 4, sizeof(header));
  EXPECT_EQ(header.Machine, kOwnMachine);
}

// Windows refuses to start a 64-bit program whose manifest says x86; Wine
// does not mind, so only reading the manifest catches it.
std::string programManifest() {
  const std::string exe = e2e::buildFolder() + "Zentaro.exe";
  // Mapped as data only, so none of the program's code runs and its resources can still be found.
  HMODULE module =
      LoadLibraryExW(ui::wide(exe).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return {};
  std::string manifest;
  if (HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
    if (HGLOBAL loaded = LoadResource(module, resource))
      manifest.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, resource));
  }
  // The text has been copied into the string by now; the locked resource pointer dies with the
  // module.
  FreeLibrary(module);
  return manifest;
}

TEST(ExeImage, ManifestNamesItsOwnArchitectureTwice) {
  const std::string manifest = programManifest();
  ASSERT_FALSE(manifest.empty());

  std::size_t mentions = 0;
  // Searching on from at + 1 steps past the mention just checked. The comparison includes the
  // closing quote and does not stop the loop, so one wrong mention is printed and the rest are
  // still counted.
  for (std::size_t at = manifest.find("processorArchitecture="); at != std::string::npos;
       at = manifest.find("processorArchitecture=", at + 1)) {
    EXPECT_EQ(manifest.compare(at, std::strlen(kOwnManifestArchitecture), kOwnManifestArchitecture), 0)
        << manifest.substr(at, 40);
    ++mentions;
  }
  EXPECT_EQ(mentions, 2u);
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  EXPECT_NE(manifest.find("version=\"1.1.0.2\""), std::string::npos);
}

// Per-monitor aware, version 2 first: systems that know only the older
// setting read dpiAware, newer ones dpiAwareness.
TEST(ExeImage, ManifestDeclaresPerMonitorAwareness) {
  const std::string manifest = programManifest();
  ASSERT_FALSE(manifest.empty());
  // This is a match on the raw text, not on parsed XML: another attribute order, quote style or
  // space in the manifest fails the test even if its meaning stays the same.
  EXPECT_NE(manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                          "PerMonitorV2, PerMonitor</dpiAwareness>"),
            std::string::npos)
      << manifest;
  EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">"
                          "true/pm</dpiAware>"),
            std::string::npos);
}

}  // namespace
