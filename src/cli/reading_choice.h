#pragma once
// How many files create and check read at once: "--jobs N", else
// VELTRANE_JOBS, else one reader per core with files of spinning disks and
// network file systems that are not in the page cache read one at a time;
// "--verbose" says what each path gets.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/run/run_reading.h"
#include "command_args.h"

// Empty after saying why on `err` when "--jobs" holds no number of jobs.
std::optional<TRunReading> ReadingChoice(const TCommandArgs& args, std::string_view command, std::ostream& err);

// With "--verbose", one line per path: its device and how many read from it.
void ReportReading(const TCommandArgs& args, const std::vector<std::string>& paths, TRunReading reading,
                   std::ostream& err);
