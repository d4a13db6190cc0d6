#include "filelist/pace_clock.h"

#include <ctime>

// Both clocks count from the same start, so the steady clock's time points serve.
TPaceClock::time_point CoarseNow() {
  timespec now;
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return TPaceClock::time_point(std::chrono::duration_cast<TPaceClock::duration>(
      std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec)));
}
