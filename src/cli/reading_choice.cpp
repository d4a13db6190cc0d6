/*
 * Turns --jobs or VELTRANE_JOBS into a reading plan and, with --verbose, describes that plan for
 * each path. A --jobs value that does not parse stops the command. A bad environment value only
 * earns a warning, and the plan RunReadingFromEnvironment returns is used anyway.
 */
#include "reading_choice.h"

#include "app/run/device_kind.h"
#include "printable_name.h"

std::optional<TRunReading> ReadingChoice(const TCommandArgs& args, std::string_view command, std::ostream& err) {
  // --jobs takes precedence, and the environment is not read at all when it is given.
  if (HasOption(args, "--jobs")) {
    std::string given = ValueOf(args, "--jobs");
    std::optional<int> jobs = ParseJobs(given);
    if (!jobs) {
      err << "veltrane-cli " << command << ": --jobs takes a number from 1 to " << MostReaders << ", not \""
          << PrintableName(given) << "\"\n";
      return std::nullopt;
    }
    return TRunReading{*jobs, true};
  }
  std::string bad;
  TRunReading reading = RunReadingFromEnvironment(&bad);
  if (!bad.empty()) {
    err << "veltrane-cli " << command << ": VELTRANE_JOBS=\"" << PrintableName(bad)
        << "\" is no number of jobs; one reader per core\n";
  }
  return reading;
}

void ReportReading(const TCommandArgs& args, const std::vector<std::string>& paths, TRunReading reading,
                   std::ostream& err) {
  if (!HasOption(args, "--verbose")) return;
  for (const std::string& path : paths) {
    TDeviceInfo device = DeviceOf(path);
    // Prints, for example, "veltrane-cli: PATH: KIND (device 8:0), 4 readers", with "reader" in
    // the singular for one.
    err << "veltrane-cli: " << PrintableName(path) << ": " << DeviceKindName(device.Kind) << " (device " << device.Major
        << ":" << device.Minor << "), " << reading.Readers << (reading.Readers == 1 ? " reader" : " readers");
    // Each file's first read asks the page cache without waiting; what it lacks goes to one reader.
    if (ReadsOneAtATime(device.Kind) && !reading.EveryDevice && reading.Readers > 1) {
      err << " for files in the page cache, 1 at a time for the rest";
    }
    err << "\n";
  }
}
