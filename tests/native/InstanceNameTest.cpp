#include "app/InstanceName.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct NameCase {
  std::string_view exePath;
  std::string_view mappingName;
};

TEST(MappingName, DropsOnlyBackslashesAndSpaces) {
  constexpr NameCase kCases[] = {
      {"C:\\Tools\\My App\\tool.exe", "C:ToolsMyApptool.exe"},
      {"C:\\Program Files (x86)\\Zentaro\\Zentaro.exe", "C:ProgramFiles(x86)ZentaroZentaro.exe"},
      {"\\\\server\\share\\  two  spaces\\Zentaro.exe", "serversharetwospacesZentaro.exe"},
      // Look-alikes of a separator or a blank stay: tab, slash, no-break
      // space and other bytes of the ANSI code page.
      {"C:/x\ty\xA0z/J\xE9r\xF4me.exe", "C:/x\ty\xA0z/J\xE9r\xF4me.exe"},
      {"", ""},
  };
  for (const NameCase& c : kCases) EXPECT_EQ(mappingNameFor(c.exePath), c.mappingName) << c.exePath;
}

}  // namespace
