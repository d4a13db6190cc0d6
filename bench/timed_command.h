#pragma once
// Running a program the way the benchmarks set it against a peer: its output
// thrown away, its time measured from outside; and a step of this process
// measured the same way from inside.

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using TClock = std::chrono::steady_clock;

// Wall-clock and processor seconds; the processor's are steadier on a shared
// machine. The default stands for a run that failed, which is never the best.
struct TCost {
  double Wall = 1e9;
  double Cpu = 1e9;
  double User = 1e9;  // the processor's seconds in the program itself
  double Sys = 1e9;   // and in the kernel on its behalf
  // The read calls the program made and the bytes they gave, as the kernel
  // counted them: figures that no load on the machine changes.
  long ReadCalls = -1;
  long BytesRead = -1;
  long PeakKiB = -1;  // the program's largest resident set, for TimedCommand
  bool Failed() const { return Wall >= 1e9; }
  // Keeps the best of this and `other`.
  void Keep(TCost other);
};

// Starts `command` (looked up on PATH) with standard output sent to /dev/null
// and standard error to `errFd`, or to /dev/null for -1; -1 when it did not start.
pid_t SpawnCommand(const std::vector<std::string>& command, int errFd = -1);

// Runs `command` (looked up on PATH) with standard output and error sent to
// /dev/null; a failed start or an exit status other than `expectedStatus` gives
// the failed cost.
TCost TimedCommand(const std::vector<std::string>& command, int expectedStatus = 0);

// The middle of figures taken in turn (the mean of the two middle ones for an
// even count); 0 for none.
double Median(std::vector<double> values);

// User and system seconds of a getrusage or wait4 report.
double CpuSeconds(const rusage& usage);
double UserSeconds(const rusage& usage);
double SysSeconds(const rusage& usage);

// Wall seconds from `start` to now.
double SecondsSince(TClock::time_point start);

// The wall and processor seconds this process spends on `step`.
TCost CostOf(const std::function<void()>& step);
