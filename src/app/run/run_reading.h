#pragma once
// How many files a run reads at once, and where that number comes from.

#include <optional>
#include <string_view>

struct TRunReading {
  int Readers = 1;  // 1: on the run's own thread, between events, as always
  // Lets every reader read from spinning disks and network file systems too,
  // which otherwise get one reader at a time.
  bool EveryDevice = false;
};

inline constexpr int MostReaders = 64;

// A number of jobs as given by the user: 1 to MostReaders.
std::optional<int> ParseJobs(std::string_view text);

// VELTRANE_JOBS when it holds a number of jobs, which then applies to every
// device; otherwise one reader per core. `badValue` is set to the variable's
// text when it was set to something else.
TRunReading RunReadingFromEnvironment(std::string* badValue = nullptr);
