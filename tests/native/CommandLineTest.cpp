/*
 * Drives the command-line functions with tables of inputs and expected results. Arguments become
 * commands through parse; handOverBatches cuts a command list into batches, and each batch goes
 * through encode and must come out of decode unchanged. decode may accept only text that encode
 * would write, so a change to the text format has to be made on both sides. The tests share no
 * state.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using commandline::Command;

struct ParseCase {
  std::vector<std::string> arguments;
  std::vector<Command> commands;
  // No value when every argument was understood. An empty string is something else: an empty
  // argument is itself unknown, and parse reports it here as "".
  std::optional<std::string> unknown;
};

TEST(CommandLine, ParsesLeftToRightAndStopsAtTheFirstUnknownArgument) {
  const ParseCase kCases[] = {
      {{}, {}, std::nullopt},
      {{"/lock"}, {Command::lock}, std::nullopt},
      {{"-UNLOCK", "/Toggle"}, {Command::unlock, Command::toggle}, std::nullopt},
      {{"/monitor2", "/lock"}, {Command::monitor2, Command::lock}, std::nullopt},
      {{"/area", "-Monitor1", "/WINDOW", "/exit"},
       {Command::area, Command::monitor1, Command::window, Command::exit},
       std::nullopt},
      {{"/?"}, {Command::help}, std::nullopt},
      {{"-?"}, {Command::help}, std::nullopt},
      // The first unknown argument ends the list; what follows is never read.
      {{"/lock", "/bogus", "/unlock"}, {Command::lock}, "/bogus"},
      {{"lock"}, {}, "lock"},
      {{"/"}, {}, "/"},
      {{"--lock"}, {}, "--lock"},
      {{"/lock "}, {}, "/lock "},
      {{"/Monitor3", "/monitor9", "-HERE", "/front"},
       {Command::monitor3, Command::monitor9, Command::here, Command::front},
       std::nullopt},
      {{"/monitor10"}, {}, "/monitor10"},
      {{"/monitor0"}, {}, "/monitor0"},
      {{""}, {}, ""},
      {{"\\lock"}, {}, "\\lock"},
      // Only ASCII letters fold: a dotless capital I is not an I.
      {{"/LOCK\xC4\xB0"}, {}, "/LOCK\xC4\xB0"},
  };
  for (const ParseCase& c : kCases) {
    const commandline::Request request = commandline::parse(c.arguments);
    const std::string where = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(request.commands, c.commands) << where;
    EXPECT_EQ(request.unknown, c.unknown) << where;
  }
}

TEST(CommandLine, HandOverTextRoundTrips) {
  const std::vector<std::vector<Command>> kLists = {
      {},
      {Command::toggle},
      {Command::monitor2, Command::lock, Command::unlock, Command::area, Command::monitor1, Command::window,
       Command::exit},
      {Command::front, Command::monitor7, Command::here},
  };
  for (const auto& list : kLists) {
    const std::string text = commandline::encode(list);
    // The empty list must come back as an empty list and not as std::nullopt, which decode keeps
    // for text it refuses.
    EXPECT_EQ(commandline::decode(text), list) << text;
  }
  // The round trip would also pass if both functions changed together, so the exact text is pinned
  // once: the prefix, then names without a slash, parted by commas alone.
  EXPECT_EQ(commandline::encode({Command::monitor2, Command::lock}), "zentaro-commands:monitor2,lock");
}

TEST(CommandLine, RefusesAnyHandOverTextItCannotHaveMade) {
  // decode is stricter than parse: it refuses LOCK although parse folds case, and an empty name
  // before, between or after commas spoils the whole text instead of being skipped.
  const std::string_view kTexts[] = {
      "",
      "lock",
      "zentaro-commands",
      "Zentaro-commands:lock",
      "zentaro-commands:LOCK",
      "zentaro-commands:/lock",
      "zentaro-commands: lock",
      "zentaro-commands:lock,",
      "zentaro-commands:,lock",
      "zentaro-commands:lock,,unlock",
      "zentaro-commands:?",
      "zentaro-commands:run,c:\\windows\\system32\\cmd.exe",
  };
  for (const std::string_view text : kTexts) EXPECT_EQ(commandline::decode(text), std::nullopt) << text;
  // The length is given because a plain literal would end at the zero: 17 characters of prefix, 4
  // of lock and the zero make 22. The zero has to count as part of the text and spoil it.
  EXPECT_EQ(commandline::decode(std::string_view("zentaro-commands:lock\0", 22)), std::nullopt);

  // The limit is inclusive: kMaxHandedOver commands still pass, and one more gets the whole text
  // refused rather than cut short.
  std::vector<Command> most(commandline::kMaxHandedOver, Command::toggle);
  EXPECT_EQ(commandline::decode(commandline::encode(most)), most);
  most.push_back(Command::toggle);
  EXPECT_EQ(commandline::decode(commandline::encode(most)), std::nullopt);
}

// `count` commands that differ from their neighbours, so that a batch out
// of place shows, with "/exit" at each of `exits`.
std::vector<Command> commandList(std::size_t count, const std::vector<std::size_t>& exits = {}) {
  // Holds no exit, so a list ends early only where a case asks for it. 32 % 7 is 4, so a second
  // batch begins with toggle and not with lock like the first.
  constexpr Command kCycle[] = {Command::lock,   Command::monitor2, Command::unlock, Command::area,
                                Command::toggle, Command::monitor1, Command::window};
  std::vector<Command> commands;
  for (std::size_t i = 0; i < count; ++i) commands.push_back(kCycle[i % std::size(kCycle)]);
  for (const std::size_t at : exits) commands[at] = Command::exit;
  return commands;
}

// A list of any length goes over in messages every copy takes, in order;
// nothing after "/exit" goes at all.
TEST(CommandLine, HandOverBatchesKeepTheOrderFitEveryCopyAndEndAtExit) {
  struct BatchCase {
    const char* what;
    std::vector<Command> commands;
    // Length of each expected batch. With 70 commands and exits at 34 and 50, the first batch
    // takes 0 to 31 and the second 32, 33 and 34: the exit itself is sent, and the one at 50 is
    // never reached.
    std::vector<std::size_t> sizes;
  };
  const BatchCase kCases[] = {
      {"none", {}, {}},
      {"one", commandList(1), {1}},
      {"as many as one message holds", commandList(32), {32}},
      {"one more", commandList(33), {32, 1}},
      {"forty", commandList(40), {32, 8}},
      {"three messages", commandList(65), {32, 32, 1}},
      {"exit early", commandList(40, {5}), {6}},
      {"exit last of the first message", commandList(40, {31}), {32}},
      {"exit first of the second", commandList(40, {32}), {32, 1}},
      {"exit twice in the second", commandList(70, {34, 50}), {32, 3}},
  };
  for (const BatchCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::vector<Command>> batches = commandline::handOverBatches(c.commands);
    std::vector<std::size_t> sizes;
    std::vector<Command> handedOver;
    for (const std::vector<Command>& batch : batches) {
      sizes.push_back(batch.size());
      handedOver.insert(handedOver.end(), batch.begin(), batch.end());
      // Ties the splitting to decode's limit: a batch longer than kMaxHandedOver would be refused
      // here.
      EXPECT_EQ(commandline::decode(commandline::encode(batch)), batch);
    }
    EXPECT_EQ(sizes, c.sizes);
    // Compares with only as many commands as were handed over, because an exit drops the rest. A
    // list cut too short would pass this, which is why the sizes are checked too.
    EXPECT_EQ(handedOver, std::vector<Command>(c.commands.begin(), c.commands.begin() + std::ssize(handedOver)));
  }
}

// Random texts built from the pieces of real ones: whatever decode accepts
// must encode back to exactly the text it read.
TEST(CommandLine, DecodeFuzzAcceptsOnlyWhatEncodeWrites) {
  const std::string_view kPieces[] = {"zentaro-commands:", "lock", "unlock", "toggle", "monitor2", ",", "?", "x",
                                      "\xff", std::string_view("\0", 1), "LOCK", " "};
  std::mt19937 random(20261215);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const int pieces = static_cast<int>(random() % 8);
    for (int i = 0; i < pieces; ++i) text += kPieces[random() % std::size(kPieces)];
    // A refusal proves nothing either way, so only accepted text is encoded again.
    if (const auto commands = commandline::decode(text)) {
      EXPECT_EQ(commandline::encode(*commands), text);
    }
  }
}

// One command other than unlock and exit is enough to need a running copy; an exit after monitor2
// does not cancel the need.
TEST(CommandLine, OnlyUnlockAndExitNeedNoRunningCopy) {
  EXPECT_FALSE(commandline::needsRunningCopy({}));
  EXPECT_FALSE(commandline::needsRunningCopy({Command::unlock, Command::exit}));
  EXPECT_TRUE(commandline::needsRunningCopy({Command::unlock, Command::lock}));
  EXPECT_TRUE(commandline::needsRunningCopy({Command::monitor2, Command::exit}));
}

TEST(CommandLine, UsageNamesEveryCommand) {
  const std::string text = commandline::usage();
  for (const Command command : {Command::lock, Command::unlock, Command::toggle, Command::area, Command::monitor1,
                                Command::monitor2, Command::window, Command::exit, Command::help}) {
    // The slash is part of the search, so /lock is not found by accident inside /unlock.
    std::string name = "/";
    name += commandline::nameOf(command);
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
}

}  // namespace
