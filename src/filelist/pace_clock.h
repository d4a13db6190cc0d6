#pragma once
// The time as whatever paces itself by it reads it: the repaints while a folder
// is scanned or a list loads, a run's speed and time left. Each takes the clock
// as a function, the real one by default, so a test can move the time itself
// and the pacing comes out the same on a busy machine as on an idle one.

#include <chrono>

using TPaceClock = std::chrono::steady_clock;
using TNow = TPaceClock::time_point (*)();

// The coarse monotonic clock, for pacing that reads the time very often: it
// costs a quarter of the fine one, and its ticks of a few milliseconds fall
// inside the paced steps in proportion to the time they take, so a sum of
// steps still passes half a second after about half a second of work.
TPaceClock::time_point CoarseNow();
