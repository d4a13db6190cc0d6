#pragma once
// A clock for whatever paces itself by a TNow that stands still until the test
// moves it, so that "half a second of work" is exactly what the test says; or
// that moves on by a step at every reading, so that whatever is paced by it
// finds its interval passed each time it looks, on any machine.

#include "filelist/pace_clock.h"

class TMovedClock final {
 public:
  // Every clock made starts again at zero; only one is in use at a time.
  TMovedClock() { FTime = {}; }

  static constexpr std::chrono::milliseconds Step{50};

  void Move(TPaceClock::duration by) { FTime += by; }
  void Set(TPaceClock::time_point time) { FTime = time; }
  TPaceClock::time_point Time() const { return FTime; }
  TNow Now() const {
    return [] { return FTime; };
  }
  TNow Stepping() const {
    return [] { return FTime += Step; };
  }

 private:
  static inline TPaceClock::time_point FTime{};
};
