/*
 * Picks how many readers a run uses: a valid VELTRANE_JOBS, which also covers every device, or
 * else the core count clamped to 1..MostReaders.
 */
#include "app/run/run_reading.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <thread>

std::optional<int> ParseJobs(std::string_view text) {
  int jobs = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > MostReaders) return std::nullopt;
  return jobs;
}

TRunReading RunReadingFromEnvironment(std::string* badValue) {
  if (const char* given = std::getenv("VELTRANE_JOBS")) {
    if (std::optional<int> jobs = ParseJobs(given)) return {*jobs, true};
    if (badValue) *badValue = given;
  }
  // hardware_concurrency may report 0, and the clamp then gives one reader.
  int cores = static_cast<int>(std::thread::hardware_concurrency());
  return {std::clamp(cores, 1, MostReaders), false};
}
