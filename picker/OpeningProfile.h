#pragma once
// Where the time of the picker's last opening went: a few clock reads per
// tile, cheap enough to keep, and what the picker benchmark prints.

#include <windows.h>

namespace picker {

struct OpeningProfile {
  double hiding = 0;      // hiding the column and the bottom bar for the build
  double listing = 0;     // enumerating the windows
  double tiles = 0;       // making the tiles' controls
  double paths = 0;       // looking up each window's executable
  double captures = 0;    // copying the windows' pictures
  double thumbnails = 0;  // the blank test and scaling
  double messages = 0;    // handling messages between the steps
  double layout = 0;      // arranging the column
  double showing = 0;     // showing the finished column
  double total = 0;
};

// Adds the milliseconds of its lifetime to one phase.
class PhaseTimer {
 public:
  explicit PhaseTimer(double& phase) noexcept : phase_(phase) { QueryPerformanceCounter(&start_); }
  ~PhaseTimer() {
    LARGE_INTEGER end{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&end);
    QueryPerformanceFrequency(&frequency);
    phase_ += 1000.0 * static_cast<double>(end.QuadPart - start_.QuadPart) / static_cast<double>(frequency.QuadPart);
  }
  PhaseTimer(const PhaseTimer&) = delete;
  PhaseTimer& operator=(const PhaseTimer&) = delete;

 private:
  double& phase_;
  LARGE_INTEGER start_{};
};

}  // namespace picker
