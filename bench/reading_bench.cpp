// Reading files against digesting them, and the run's speed figure.
//
// Cold page cache: one file of 2 GiB and 2,000 files of 1 MiB, each read by a
// plain loop (the time the device needs for the bytes), digested warm by
// `veltrane-cli create -a SHA-256` (the time the digest needs), and then by the
// same create with the files' pages dropped first, beside rhash doing the same
// warm and cold. Where reading overlaps digesting, the cold run takes about
// the longer of the two; where it does not, their sum. Goal: cold at most 1.15
// x max(read, warm digest). Pages are dropped with posix_fadvise(DONTNEED) on
// every file, which needs no privileges and leaves other programs' pages be.
//
// Speed figure: `create --progress -a MD5` on many small files; every progress
// line's speed is compared with the pace timed here from the bytes done that
// the lines show over the same last seconds. Goal: within 10 %.
//
// Medians of rounds taken in turns; user and system time apart. A busy machine
// moves the wall times: read them with the load printed beside them.
// VELTRANE_READING_BENCH_SCALE (default 1) scales every count and size. The
// data lives under /tmp and is removed at the end.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench_files.h"
#include "filelist/read_buffer.h"
#include "timed_command.h"

namespace {

constexpr int Rounds = 5;

double Scale() {
  const char* given = std::getenv("VELTRANE_READING_BENCH_SCALE");
  double scale = given ? std::atof(given) : 1.0;
  return scale > 0 ? scale : 1.0;
}

std::vector<std::string> FilesUnder(const std::string& root) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Written pages are flushed first: dirty pages stay cached whatever one advises.
void DropPages(const std::vector<std::string>& files) {
  for (const std::string& path : files) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
  }
}

// Every byte of `files` in order through one page-aligned buffer, nothing done with them.
TCost ReadThrough(const std::vector<std::string>& files) {
  TReadBuffer buffer(ReadChunkSize);
  return CostOf([&] {
    for (const std::string& path : files) {
      int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      while (::read(fd, buffer.Data(), buffer.Size()) > 0) {
      }
      ::close(fd);
    }
  });
}

// The rounds of one way of doing the work.
struct TCosts {
  const char* Name;
  std::vector<TCost> Runs;
  double Wall() const { return MedianOf(&TCost::Wall); }
  double User() const { return MedianOf(&TCost::User); }
  double Sys() const { return MedianOf(&TCost::Sys); }
  double MedianOf(double TCost::*figure) const {
    std::vector<double> values;
    for (const TCost& run : Runs) values.push_back(run.*figure);
    return Median(values);
  }
};

void PrintCosts(const TCosts& costs) {
  std::printf("  %-24s wall %7.3fs  user %7.3fs  sys %7.3fs\n", costs.Name, costs.Wall(), costs.User(), costs.Sys());
}

double LoadAverage() {
  std::ifstream load("/proc/loadavg");
  double minute = -1;
  load >> minute;
  return minute;
}

struct TShape {
  const char* Name;
  int Files;
  std::size_t FileBytes;
};

// One tree read, digested warm and cold by ours and by rhash, in turns.
void MeasureOverlap(const std::string& cli, const std::string& tree, const TShape& shape) {
  const std::string list = tree + "/" + std::filesystem::path(tree).filename().string() + ".foh";
  const std::vector<std::string> ours{cli, "create", "--quiet", "-a", "SHA-256", tree};
  const std::vector<std::string> rhash{"rhash", "-r", "--sha256", tree};
  const std::vector<std::string> files = FilesUnder(tree);
  TCosts read{"read, cold", {}}, warm{"ours, warm", {}}, cold{"ours, cold", {}}, peerWarm{"rhash, warm", {}},
      peerCold{"rhash, cold", {}};
  auto create = [&](TCosts& costs) {
    std::filesystem::remove(list);
    costs.Runs.push_back(TimedCommand(ours));
  };
  for (int round = 0; round < Rounds; ++round) {
    DropPages(files);
    read.Runs.push_back(ReadThrough(files));
    create(warm);
    peerWarm.Runs.push_back(TimedCommand(rhash));
    DropPages(files);
    create(cold);
    DropPages(files);
    peerCold.Runs.push_back(TimedCommand(rhash));
  }
  std::filesystem::remove(list);
  std::printf("%s, SHA-256, median of %d rounds, load %.1f\n", shape.Name, Rounds, LoadAverage());
  for (const TCosts* costs : {&read, &warm, &cold, &peerWarm, &peerCold}) PrintCosts(*costs);
  std::printf("  ours cold / max(read, warm)   %5.2f  (goal <= 1.15; the sum would be %.2f)\n",
              cold.Wall() / std::max(read.Wall(), warm.Wall()),
              (read.Wall() + warm.Wall()) / std::max(read.Wall(), warm.Wall()));
  std::printf("  rhash cold / max(read, warm)  %5.2f\n\n", peerCold.Wall() / std::max(read.Wall(), peerWarm.Wall()));
  std::fflush(stdout);
}

// A figure of the progress line as it arrived.
struct TShownSpeed {
  double At;     // seconds since the start
  double Done;   // bytes done as shown
  double Speed;  // bytes a second as shown; negative while not yet told
};

// "123.4 MB" and its kin as bytes.
double BytesOf(const std::string& number, const std::string& unit) {
  const double value = std::atof(number.c_str());
  if (unit == "kB") return value * 1e3;
  if (unit == "MB") return value * 1e6;
  if (unit == "GB") return value * 1e9;
  return value;
}

// "12 of 50000 files, 45.3 MB of 819.2 MB, 146.2 MB/s, 0:05 left": the
// figures of a line of the run, nothing of the scan's lines.
std::optional<TShownSpeed> FiguresOf(double at, const std::string& line) {
  char done[32], doneUnit[8], speed[32];
  if (std::sscanf(line.c_str(), "%*d of %*d files, %31s %7s of %*s %*s %31s MB/s", done, doneUnit, speed) != 3) {
    return std::nullopt;
  }
  const std::string shown = speed;
  const double bytesPerSecond =
      shown.find_first_not_of("0123456789.") == std::string::npos ? std::atof(speed) * 1e6 : -1;
  return TShownSpeed{at, BytesOf(done, doneUnit), bytesPerSecond};
}

// Runs `command` with its progress line on a pipe, taking each line as it comes.
std::vector<TShownSpeed> WatchProgress(const std::vector<std::string>& command, double& wall) {
  std::vector<TShownSpeed> shown;
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return shown;
  const TClock::time_point start = TClock::now();
  const pid_t child = SpawnCommand(command, pipe[1]);
  ::close(pipe[1]);
  std::string line;
  char bytes[4096];
  for (ssize_t got; child >= 0 && (got = ::read(pipe[0], bytes, sizeof bytes)) > 0;) {
    for (ssize_t i = 0; i < got; ++i) {
      if (bytes[i] != '\r' && bytes[i] != '\n') {
        line += bytes[i];
      } else if (!line.empty()) {
        if (std::optional<TShownSpeed> figures = FiguresOf(SecondsSince(start), line)) shown.push_back(*figures);
        line.clear();
      }
    }
  }
  ::close(pipe[0]);
  if (child >= 0) ::waitpid(child, nullptr, 0);
  wall = SecondsSince(start);
  return shown;
}

// Each speed shown, from the run's second second on, against the bytes done
// over the same last seconds as the lines before it show them, timed here.
void MeasureSpeedFigure(const std::string& cli, const std::string& tree, const TShape& shape) {
  constexpr double Window = 5.0;  // the seconds the figure is taken over
  const std::string list = tree + "/" + std::filesystem::path(tree).filename().string() + ".foh";
  std::vector<double> errors;
  for (int round = 0; round < Rounds; ++round) {
    std::filesystem::remove(list);
    double wall = 0;
    const std::vector<TShownSpeed> shown = WatchProgress({cli, "create", "--progress", "-a", "MD5", tree}, wall);
    for (const TShownSpeed& figure : shown) {
      if (figure.Speed < 0 || figure.At < shown.front().At + 1.0) continue;
      const TShownSpeed* since = &shown.front();
      while (figure.At - since->At > Window) ++since;
      const double pace = (figure.Done - since->Done) / (figure.At - since->At);
      if (pace > 0) errors.push_back(std::fabs(figure.Speed - pace) / pace);
    }
  }
  std::filesystem::remove(list);
  std::printf("speed shown by create --progress -a MD5 on %s, warm, %d rounds, load %.1f\n", shape.Name, Rounds,
              LoadAverage());
  if (errors.empty()) {
    std::printf("  no speed shown after the run's first second: the runs were too short (scale up)\n\n");
    return;
  }
  std::sort(errors.begin(), errors.end());
  std::printf(
      "  %zu figures against the pace timed here: error median %.1f %%, 90th %.1f %%, worst %.1f %%"
      "  (goal: within 10 %%)\n\n",
      errors.size(), 100 * Median(errors), 100 * errors[errors.size() * 9 / 10], 100 * errors.back());
  std::fflush(stdout);
}

}  // namespace

int main() {
  const std::string cli = VELTRANE_CLI;
  const double scale = Scale();
  std::string pattern = "/tmp/veltrane-reading-bench-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string scratch = pattern;
  auto scaled = [&](TShape shape) {
    if (shape.Files > 1) {
      shape.Files = std::max(1, static_cast<int>(shape.Files * scale));
    } else {
      shape.FileBytes = static_cast<std::size_t>(static_cast<double>(shape.FileBytes) * scale);
    }
    return shape;
  };
  auto made = [&](const TShape& shape, const char* name) {
    const std::string tree = scratch + "/" + name;
    MakeFileTree(tree, shape.Files, 1000, shape.FileBytes);
    return tree;
  };
  std::printf("page cache dropped with posix_fadvise(DONTNEED); scale %g\n\n", scale);
  for (const TShape& full : {TShape{"1 x 2 GiB", 1, std::size_t{2} << 30}, TShape{"2,000 x 1 MiB", 2000, 1 << 20}}) {
    const TShape shape = scaled(full);
    const std::string tree = made(shape, "cold");
    MeasureOverlap(cli, tree, full);
    std::filesystem::remove_all(tree);
  }
  const TShape small = scaled({"50,000 x 16 KiB", 50000, 16 * 1024});
  const std::string tree = made(small, "small");
  MeasureSpeedFigure(cli, tree, small);
  std::filesystem::remove_all(scratch);
  return 0;
}
