// The monitor details listing from a table of device answers, the record
// fields it reads, and the about box's version text.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "info/InfoText.h"

namespace {

using Lines = std::vector<std::string>;

// A system that knows the devices of the table and the modes of the devices
// named in `modes`; every question is noted.
struct FakeDisplays {
  // Answers by index; an index absent here is answered with std::nullopt, as for a device the
  // system does not know.
  std::map<unsigned, info::DisplayDevice> devices;
  std::map<std::string, info::DisplayMode> modes;
  std::vector<unsigned> askedIndices;
  std::vector<std::string> askedModes;

  // The returned functions hold a pointer to this object, so it must outlive them and stay where
  // it is. A question is noted before the lookup, so failed ones are recorded too.
  info::DisplaySystem system() {
    return {[this](unsigned index) -> std::optional<info::DisplayDevice> {
              askedIndices.push_back(index);
              const auto found = devices.find(index);
              if (found == devices.end()) return std::nullopt;
              return found->second;
            },
            [this](const std::string& name) -> std::optional<info::DisplayMode> {
              askedModes.push_back(name);
              const auto found = modes.find(name);
              if (found == modes.end()) return std::nullopt;
              return found->second;
            }};
  }
};

const info::DisplayDevice kFirst{"\\\\.\\DISPLAY1", "Adapter A", 0x5};
const info::DisplayDevice kSecond{"\\\\.\\DISPLAY2", "Adapter A", 0x1};
// Its zero state, unlike the 0x5 and 0x1 above, brings the "Monitor isn't active" line. An
// attached device whose mode cannot be read does not get that line.
const info::DisplayDevice kDetached{"\\\\.\\DISPLAY3", "Adapter A", 0x0};

TEST(MonitorListing, SeparatorIs71FullStopsBetweenSingleBlanks) {
  const std::string& line = info::separatorLine();
  // 71 stops with 70 blanks between them: the stops sit at the even places 0 to 140, and no blank
  // follows the last.
  ASSERT_EQ(line.size(), 141u);
  for (std::size_t i = 0; i < line.size(); ++i) ASSERT_EQ(line[i], i % 2 == 0 ? '.' : ' ') << i;
}

// Each round adds a blank line first and then a block, if the index is answered. For two monitors
// the rounds are 0, 1 and 2, so an unanswered index 2 leaves just the closing " ". A block's
// number is its index plus one: when index 1 fails, the device at index 2 is still Monitor 3.
TEST(MonitorListing, DeviceAnswersGiveTheirBlocks) {
  const std::string& sep = info::separatorLine();
  struct Case {
    const char* name;
    // The count passed to monitorListing, kept apart from devices so that a row can make the two
    // disagree.
    std::size_t monitors;
    std::map<unsigned, info::DisplayDevice> devices;
    std::map<std::string, info::DisplayMode> modes;
    Lines expected;
  };
  const Case cases[] = {
      {"two monitors, third index unknown",
       2,
       {{0, kFirst}, {1, kSecond}},
       {{kFirst.name, {1920, 1080, 32}}, {kSecond.name, {1280, 1024, 16}}},
       {" ", "Monitor 1", kFirst.name, "Adapter A", "Resolution 1920 x 1080", "Bits per pixels 32", sep, " ",
        "Monitor 2", kSecond.name, "Adapter A", "Resolution 1280 x 1024", "Bits per pixels 16", sep, " "}},
      {"two monitors and a device not attached to the desktop",
       2,
       {{0, kFirst}, {1, kSecond}, {2, kDetached}},
       {{kFirst.name, {1920, 1080, 32}}, {kSecond.name, {1280, 1024, 32}}},
       {" ",
        "Monitor 1",
        kFirst.name,
        "Adapter A",
        "Resolution 1920 x 1080",
        "Bits per pixels 32",
        sep,
        " ",
        "Monitor 2",
        kSecond.name,
        "Adapter A",
        "Resolution 1280 x 1024",
        "Bits per pixels 32",
        sep,
        " ",
        "Monitor 3",
        "Monitor isn't active",
        kDetached.name,
        "Adapter A",
        sep}},
      {"one monitor, one device",
       1,
       {{0, kFirst}},
       {{kFirst.name, {800, 600, 24}}},
       {" ", "Monitor 1", kFirst.name, "Adapter A", "Resolution 800 x 600", "Bits per pixels 24", sep, " "}},
      {"a failed index in the middle leaves only its blank line",
       2,
       {{0, kFirst}, {2, kSecond}},
       {{kFirst.name, {1920, 1080, 32}}, {kSecond.name, {1280, 1024, 32}}},
       {" ", "Monitor 1", kFirst.name, "Adapter A", "Resolution 1920 x 1080", "Bits per pixels 32", sep, " ", " ",
        "Monitor 3", kSecond.name, "Adapter A", "Resolution 1280 x 1024", "Bits per pixels 32", sep}},
      {"an attached device whose mode cannot be read",
       1,
       {{0, kFirst}},
       {},
       {" ", "Monitor 1", kFirst.name, "Adapter A", sep, " "}},
      {"a device off the desktop answered with an empty mode",
       1,
       {{0, kFirst}, {1, kDetached}},
       {{kFirst.name, {800, 600, 24}}, {kDetached.name, {0, 0, 0}}},
       {" ", "Monitor 1", kFirst.name, "Adapter A", "Resolution 800 x 600", "Bits per pixels 24", sep, " ", "Monitor 2",
        "Monitor isn't active", kDetached.name, "Adapter A", sep}},
      {"no monitor at all still asks index 0", 0, {}, {}, {" "}},
  };
  for (const Case& c : cases) {
    // A new fake for each row, so that the noted questions start empty.
    FakeDisplays fake{c.devices, c.modes, {}, {}};
    EXPECT_EQ(info::monitorListing(c.monitors, fake.system()), c.expected) << c.name;
    std::vector<unsigned> rounds;
    // The <= gives the extra round: 0, 1, 2 for two monitors and 0 alone for none. An unanswered
    // index must not end the rounds early.
    for (unsigned i = 0; i <= c.monitors; ++i) rounds.push_back(i);
    EXPECT_EQ(fake.askedIndices, rounds) << c.name << ": one round more than there are monitors";
  }
}

TEST(MonitorListing, ModeIsAskedByTheDeviceNameOfItsOwnBlock) {
  // kDetached has no entry in modes and its mode must still be asked for: the question goes out
  // for both answered devices, attached or not.
  FakeDisplays fake{{{0, kFirst}, {1, kDetached}}, {{kFirst.name, {1, 2, 3}}}, {}, {}};
  info::monitorListing(1, fake.system());
  EXPECT_EQ(fake.askedModes, (std::vector<std::string>{kFirst.name, kDetached.name}));
}

TEST(RecordField, EndsAtTheFirstZeroOrAtTheEndOfTheField) {
  // The bytes after the zero must not show in the result.
  const char terminated[8] = {'a', 'b', '\0', 'c', 'd', 'e', 'f', 'g'};
  EXPECT_EQ(info::fieldText(terminated, sizeof(terminated)), "ab");
  const char full[4] = {'w', 'x', 'y', 'z'};
  EXPECT_EQ(info::fieldText(full, sizeof(full)), "wxyz") << "no zero: the field is read no further than its end";
  const char empty[4] = {};
  EXPECT_EQ(info::fieldText(empty, sizeof(empty)), "");
}

// Each argument holds two parts, the high 16 bits first: 0x00010001 gives 1.1 and 0x00000002 gives
// 0.2. The halves are read without a sign, so 0x8000 is 32768.
TEST(VersionText, AlwaysFourUnsignedParts) {
  EXPECT_EQ(info::versionText(0x00010001, 0x00000002), "1.1.0.2");
  EXPECT_EQ(info::versionText(0x00010001, 0x00000000), "1.1.0.0") << "trailing zeros stay";
  EXPECT_EQ(info::versionText(0xFFFF0000, 0x8000FFFF), "65535.0.32768.65535") << "unsigned, not negative";
}

}  // namespace
