/*
 * Times other programs and steps of this process. SpawnCommand starts a program with its output
 * thrown away. TimedCommand waits for the child to end but leaves it unreaped, takes the wall
 * time, and reads the kernel's I/O counts from /proc while the child still exists. Only then does
 * it reap the child with wait4 to get its resource usage. CostOf brackets a callable with two
 * getrusage reports of this process. A default TCost marks a failure, and Keep takes the minimum
 * of each time, so a failed run never wins.
 */
#include "timed_command.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <string>

extern char** environ;

namespace {

// A timeval of 2 s and 500000 µs gives 2.5.
double Seconds(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

}  // namespace

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // {3,1,2} sorts to 1,2,3 and gives the middle 2; {4,1,3,2} gives (2+3)/2 = 2.5.
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double CpuSeconds(const rusage& usage) { return UserSeconds(usage) + SysSeconds(usage); }
double UserSeconds(const rusage& usage) { return Seconds(usage.ru_utime); }
double SysSeconds(const rusage& usage) { return Seconds(usage.ru_stime); }

void TCost::Keep(TCost other) {
  // Each time is kept on its own, so the kept cost can mix fields from different runs; the read
  // counts and PeakKiB are left as they were.
  Wall = std::min(Wall, other.Wall);
  Cpu = std::min(Cpu, other.Cpu);
  User = std::min(User, other.User);
  Sys = std::min(Sys, other.Sys);
}

namespace {

// The counts of /proc/PID/io, read while the ended child waits to be reaped.
void ReadIoCounts(pid_t child, TCost& cost) {
  // Each line is a name with its colon, then a number. A missing file or the first unreadable pair
  // ends the loop, leaving the -1 defaults.
  std::ifstream io("/proc/" + std::to_string(child) + "/io");
  std::string field;
  long value;
  while (io >> field >> value) {
    if (field == "syscr:") cost.ReadCalls = value;
    if (field == "rchar:") cost.BytesRead = value;
  }
}

}  // namespace

pid_t SpawnCommand(const std::vector<std::string>& command, int errFd) {
  std::vector<char*> argv;
  for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 1 of the child is opened on /dev/null for writing; the parent's descriptors are
  // untouched.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (errFd < 0) {
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  }
  pid_t child;
  // posix_spawnp searches PATH for argv[0]. The pointers come from `command`, which outlives the
  // call.
  int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? child : -1;
}

TCost TimedCommand(const std::vector<std::string>& command, int expectedStatus) {
  auto start = TClock::now();
  pid_t child = SpawnCommand(command);
  if (child < 0) return {};
  // WNOWAIT leaves the ended child unreaped, so its /proc entry still stands for ReadIoCounts.
  siginfo_t ended{};
  ::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT);
  double wall = SecondsSince(start);
  TCost cost;
  ReadIoCounts(child, cost);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  // A signal or a different exit status gives the failed default, discarding the I/O counts read
  // above.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != expectedStatus) return {};
  cost.Wall = wall;
  cost.Cpu = CpuSeconds(usage);
  cost.User = UserSeconds(usage);
  cost.Sys = SysSeconds(usage);
  // Linux reports ru_maxrss in kilobytes.
  cost.PeakKiB = usage.ru_maxrss;
  return cost;
}

double SecondsSince(TClock::time_point start) { return std::chrono::duration<double>(TClock::now() - start).count(); }

TCost CostOf(const std::function<void()>& step) {
  rusage before{};
  rusage after{};
  ::getrusage(RUSAGE_SELF, &before);
  TClock::time_point start = TClock::now();
  step();
  double wall = SecondsSince(start);
  ::getrusage(RUSAGE_SELF, &after);
  TCost cost;
  cost.Wall = wall;
  // RUSAGE_SELF counts every thread of the process, so work of other threads during `step` is
  // included.
  cost.Cpu = CpuSeconds(after) - CpuSeconds(before);
  cost.User = UserSeconds(after) - UserSeconds(before);
  cost.Sys = SysSeconds(after) - SysSeconds(before);
  return cost;
}
