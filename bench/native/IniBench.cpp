// Cost of one settings access, against the least any reader must do: cut the
// same text into lines. The "x_split" counter is that ratio, measured in this
// process.

#include "ui/IniText.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Joins the lines with CRLF, the last one included, so the text ends in a line break and a cut at
// '\n' leaves no unfinished piece behind.
std::string settingsText() {
  static constexpr std::string_view kLines[] = {
      "[Main]",
      "Version=1.1.0.2",
      "Language=English",
      "StartWithWindows=1",
      "ShowTrayIcon=1",
      "HotKey=0x0751",
      "CheckForUpdates=0",
      "LastUpdateCheck=1716290000",
      "",
      "[Window]",
      "Left=412",
      "Top=-37",
      "Width=640",
      "Height=480",
      "Maximized=0",
      "Monitor=\\\\.\\DISPLAY2",
      "Opacity=230",
      "Colour=$00FFEEDD",
      "Title=Zentaro = zen",
      "",
      "[Plugin.Extra]",
      "Enabled=yes",
      "Path=C:\\Program Files\\Zentaro\\extra.dll",
      "Order=3",
      "Notes=",
      "Token=9f8e7d6c5b4a39281706f5e4d3c2b1a0",
      "",
  };
  std::string text;
  for (const std::string_view line : kLines) text.append(line).append("\r\n");
  return text;
}

// Built on the first call and kept until the process ends, so views into it stay valid and later
// calls cost no building.
const std::string& settings() {
  static const std::string text = settingsText();
  return text;
}

// The views point into the caller's buffer, which must outlive them. Cutting is at '\n' only, so
// "Left=412\r\n" yields "Left=412\r"; empty text yields no lines.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    // Without a final '\n', `end` is npos and `end + 1` would wrap to 0, removing nothing and
    // looping forever; taking the whole size ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

// The mean of 200000 splits, measured on the first call only, so every benchmark here is divided
// by the same figure.
double baselineNanoseconds() {
  static const double nanoseconds = [] {
    constexpr int kRuns = 200000;
    const auto start = Clock::now();
    for (int run = 0; run < kRuns; ++run) benchmark::DoNotOptimize(splitLines(settings()));
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kRuns;
  }();
  return nanoseconds;
}

// Runs `work` as the benchmark body and reports its time per run relative to
// the baseline.
template <typename Work>
void measureAgainstBaseline(benchmark::State& state, Work work) {
  // Taken before the clock starts, or the first benchmark to run would be charged for the
  // baseline's own runs.
  const double baseline = baselineNanoseconds();
  const auto start = Clock::now();
  for (auto _ : state) work();
  const double perRun =
      std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(state.iterations());
  // With a baseline of 500 ns, work that takes 2000 ns per run reports 4.
  state.counters["x_split"] = perRun / baseline;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * settings().size()));
}

// Divides the split by itself, so a ratio far from 1 shows how noisy the run is.
void splitLinesBaseline(benchmark::State& state) {
  measureAgainstBaseline(state, [] { benchmark::DoNotOptimize(splitLines(settings())); });
}
BENCHMARK(splitLinesBaseline);

void parseAndSerialize(benchmark::State& state) {
  measureAgainstBaseline(state, [] { benchmark::DoNotOptimize(ui::IniDocument::parse(settings()).serialize()); });
}
BENCHMARK(parseAndSerialize);

// What the program does when it saves its window: load, read every key it
// knows, change a few, save.
void typicalAccess(benchmark::State& state) {
  static constexpr std::string_view kWindowKeys[] = {"Left", "Top", "Width", "Height", "Maximized", "Opacity"};
  measureAgainstBaseline(state, [] {
    // Parsed afresh in each iteration, so the writes below never reach the shared text or the next
    // run.
    ui::IniDocument ini = ui::IniDocument::parse(settings());
    for (const std::string_view key : kWindowKeys) benchmark::DoNotOptimize(ini.readInteger("window", key, 0));
    benchmark::DoNotOptimize(ini.readString("Main", "Language", "English"));
    benchmark::DoNotOptimize(ini.readInteger("Main", "HotKey", 0));
    ini.writeInteger("Window", "Left", 100);
    ini.writeInteger("Window", "Top", 200);
    ini.writeString("Main", "Language", "Deutsch");
    benchmark::DoNotOptimize(ini.serialize());
  });
}
BENCHMARK(typicalAccess);

}  // namespace
