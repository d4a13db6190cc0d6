#pragma once
// How many bytes this process has had from reads, as the kernel counts them:
// what a test compares before and after a step to see how much of a file the
// step read, on every thread, however the step reads.

#include <cstdint>

std::int64_t BytesReadSoFar();
