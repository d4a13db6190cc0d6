#pragma once
// A clock for whatever paces itself by a TNow that stands still until the test
// moves it, so that "half a second of work" is exactly what the test says.

#include "filelist/pace_clock.h"

class TMovedClock final {
 public:
  // Every clock made starts again at zero; only one is in use at a time.
  TMovedClock() { FTime = {}; }

  void Move(TPaceClock::duration by) { FTime += by; }
  TNow Now() const {
    return [] { return FTime; };
  }

 private:
  static inline TPaceClock::time_point FTime{};
};
