// What a user sees in the properties of Zentaro.exe.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/ZentaroProcess.h"

namespace {

std::string versionString(const std::vector<char>& block, const char* name) {
  char* value = nullptr;
  UINT length = 0;
  const std::string path = std::string("\\StringFileInfo\\040904E4\\") + name;
  if (!VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || !length) return {};
  return value;
}

TEST(VersionResource, CarriesFileAndProductVersionAndItsStrings) {
  const std::string exe = e2e::buildFolder() + "Zentaro.exe";
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(exe.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoA(exe.c_str(), 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(1, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(2, 0));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(1, 1));

  EXPECT_EQ(versionString(block, "FileVersion"), "1.1.0.2");
  EXPECT_EQ(versionString(block, "ProductVersion"), "1.1");
  EXPECT_EQ(versionString(block, "ProductName"), "Zentaro");
  EXPECT_EQ(versionString(block, "OriginalFilename"), "Zentaro.exe");
}

}  // namespace
