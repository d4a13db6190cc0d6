#pragma once
// Running a program the way the benchmarks set it against a peer: its output
// thrown away, its time measured from outside; and a step of this process
// measured the same way from inside.

#include <sys/resource.h>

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
  // Cpu in the program's own code and in the kernel on its behalf.
  double User = 1e9;
  double System = 1e9;
  // The read calls the program made and the bytes they gave, as the kernel
  // counted them: figures that no load on the machine changes.
  long ReadCalls = -1;
  long BytesRead = -1;
  bool Failed() const { return Wall >= 1e9; }
  // Keeps the best of this and `other`.
  void Keep(TCost other);
};

// Runs `command` (looked up on PATH) with standard output and error sent to
// /dev/null; a failed start or a non-zero exit gives the failed cost.
TCost TimedCommand(const std::vector<std::string>& command);

// User and system seconds of a getrusage or wait4 report.
double CpuSeconds(const rusage& usage);

// Wall seconds from `start` to now.
double SecondsSince(TClock::time_point start);

// The wall and processor seconds this process spends on `step`.
TCost CostOf(const std::function<void()>& step);
