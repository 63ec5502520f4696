// The picker's colour count on a full-HD picture, against the least any
// count must do: read every byte once. The "x_pass" counter is that ratio,
// measured in this process. Two pictures: a desktop-like one (large flat
// areas, text-like speckles, a photo with grain) and the worst case where
// neighbouring pixels always differ.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <numeric>

#include "picker/PickerLogic.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void setPixel(picker::Picture24& p, int x, int y, uint32_t rgb) {
  uint8_t* at = p.pixel(x, y);
  at[0] = static_cast<uint8_t>(rgb);
  at[1] = static_cast<uint8_t>(rgb >> 8);
  at[2] = static_cast<uint8_t>(rgb >> 16);
}

picker::Picture24 desktopLike() {
  picker::Picture24 p(kWidth, kHeight);
  uint32_t noise = 12345;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint32_t rgb = 0xF3F3F3;     // window background
      if (y < 30) rgb = 0x475E7E;  // caption bar
      noise = noise * 1103515245u + 12345u;
      if (x > 1200 && y > 100)  // a photo: smooth light with some grain
        rgb = (static_cast<uint32_t>((x - 1200) * 255 / 720) << 16) | (static_cast<uint32_t>(y * 255 / 1080) << 8) |
              (96 + ((noise >> 12) & 0x3F));
      noise = noise * 1103515245u + 12345u;
      if (x < 1200 && y > 60 && (noise >> 28) == 0) rgb = 0x202020 + ((noise >> 8) & 0x0F0F0F);  // text
      setPixel(p, x, y, rgb);
    }
  return p;
}

picker::Picture24 everyPixelNew() {
  picker::Picture24 p(kWidth, kHeight);
  uint32_t noise = 777;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      setPixel(p, x, y, noise >> 8);
    }
  return p;
}

const picker::Picture24& picture(int which) {
  static const picker::Picture24 desktop = desktopLike();
  static const picker::Picture24 noisy = everyPixelNew();
  return which == 0 ? desktop : noisy;
}

// Sums every byte: a pass the compiler cannot skip or shortcut.
uint64_t bytePass(const picker::Picture24& p) { return std::accumulate(p.bytes.begin(), p.bytes.end(), uint64_t{0}); }

double bytePassNanoseconds(const picker::Picture24& p) {
  constexpr int kRuns = 30;
  benchmark::DoNotOptimize(bytePass(p));  // warm the caches as the count finds them
  const auto start = Clock::now();
  for (int run = 0; run < kRuns; ++run) benchmark::DoNotOptimize(bytePass(p));
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kRuns;
}

template <typename Work>
void measureAgainstBytePass(benchmark::State& state, const picker::Picture24& p, Work work) {
  const double baseline = bytePassNanoseconds(p);
  const auto start = Clock::now();
  for (auto _ : state) work();
  const double perRun =
      std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(state.iterations());
  state.counters["x_pass"] = perRun / baseline;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.bytes.size()));
}

void BytePass(benchmark::State& state) {
  const picker::Picture24& p = picture(static_cast<int>(state.range(0)));
  measureAgainstBytePass(state, p, [&] { benchmark::DoNotOptimize(bytePass(p)); });
}
BENCHMARK(BytePass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void CountColorsFullHd(benchmark::State& state) {
  const picker::Picture24& p = picture(static_cast<int>(state.range(0)));
  state.counters["colours"] = picker::CountColors(p);
  measureAgainstBytePass(state, p, [&] { benchmark::DoNotOptimize(picker::CountColors(p)); });
}
BENCHMARK(CountColorsFullHd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
