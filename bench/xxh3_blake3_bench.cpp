// XXH3-128 and BLAKE3 by `veltrane-cli` against their own tools, whole
// processes, page cache warm: one file of 1 GiB, with `cat` of the same file
// for the rate the reads alone allow; and 100,000 files of 1 KiB, ours by
// `create` with its readers and by `digest` through `xargs -P<cores>`, the
// peers through the same xargs. (`cat` of the small files through xargs is no
// measure of their reads: it took several times as long as any digest.) Each command runs in turn, round after round,
// after one warming round; figures are medians of the rounds, wall, user and
// system seconds apart. BLAKE3's rows appear when veltrane-cli knows it.
//
// usage: xxh3_blake3_bench [ROUNDS]
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_files.h"
#include "timed_command.h"

namespace {

constexpr std::size_t BigFileBytes = std::size_t{1} << 30;
constexpr int SmallFiles = 100000;
constexpr std::size_t SmallFileBytes = 1024;
constexpr int DefaultRounds = 5;

struct TRow {
  std::string Label;
  std::vector<std::string> Command;
};

struct TFigures {
  std::vector<double> Wall, User, System;
  bool Failed = false;
};

// Runs the rows in turn, `rounds` times after one warming round, and prints
// each row's medians; `bytes` gives the rate by wall time.
bool MeasureRows(const std::vector<TRow>& rows, int rounds, double bytes) {
  for (const TRow& row : rows) TimedCommand(row.Command);
  std::vector<TFigures> figures(rows.size());
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const TCost cost = TimedCommand(rows[i].Command);
      figures[i].Failed |= cost.Failed();
      figures[i].Wall.push_back(cost.Wall);
      figures[i].User.push_back(cost.User);
      figures[i].System.push_back(cost.Sys);
    }
  }
  bool ok = true;
  std::printf("%-50s %8s %8s %8s %9s\n", "", "wall s", "user s", "sys s", "MiB/s");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TFigures& f = figures[i];
    if (f.Failed) {
      std::printf("%-50s %8s\n", rows[i].Label.c_str(), "failed");
      ok = false;
      continue;
    }
    const double wall = Median(f.Wall);
    std::printf("%-50s %8.3f %8.3f %8.3f %9.0f\n", rows[i].Label.c_str(), wall, Median(f.User), Median(f.System),
                bytes / wall / 1048576.0);
  }
  std::fflush(stdout);
  return ok;
}

bool CliKnows(const std::string& cli, const char* algorithm) {
  return TimedCommand({cli, "digest", "-a", algorithm, "/dev/null"}).Failed() == false;
}

std::vector<std::string> Shell(const std::string& line) { return {"sh", "-c", line}; }

std::vector<TRow> BigFileRows(const std::string& cli, const std::string& file, bool blake3) {
  std::vector<TRow> rows = {
      {"cat (the reads alone)", {"cat", file}},
      {"veltrane-cli digest -a XXH3-128", {cli, "digest", "-a", "XXH3-128", file}},
      {"xxhsum -H2", {"xxhsum", "-H2", file}},
  };
  if (blake3) {
    rows.push_back({"veltrane-cli digest -a BLAKE3", {cli, "digest", "-a", "BLAKE3", file}});
    rows.push_back({"b3sum", {"b3sum", file}});
    rows.push_back({"b3sum --no-mmap", {"b3sum", "--no-mmap", file}});
  }
  return rows;
}

std::vector<TRow> SmallFileRows(const std::string& cli, const std::string& tree, bool blake3) {
  const std::string jobs = std::to_string(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
  const std::string files = "find '" + tree + "' -type f -name 'f*' -print0 | xargs -0 -P" + jobs + " ";
  std::vector<TRow> rows = {
      {"veltrane-cli create -a XXH3-128", {cli, "create", "--quiet", "-a", "XXH3-128", tree}},
      {"find | xargs -P" + jobs + " veltrane-cli digest XXH3-128", Shell(files + "'" + cli + "' digest -a XXH3-128")},
      {"find | xargs -P" + jobs + " xxhsum -H2", Shell(files + "xxhsum -H2")},
  };
  if (blake3) {
    rows.push_back({"veltrane-cli create -a BLAKE3", {cli, "create", "--quiet", "-a", "BLAKE3", tree}});
    rows.push_back({"find | xargs -P" + jobs + " veltrane-cli digest BLAKE3", Shell(files + "'" + cli + "' digest -a BLAKE3")});
    rows.push_back({"find | xargs -P" + jobs + " b3sum", Shell(files + "b3sum")});
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cli = VELTRANE_CLI;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultRounds;
  std::string pattern = "/tmp/veltrane-xxh3-blake3-bench-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string scratch = pattern;
  const std::string file = scratch + "/file.bin";
  const std::string tree = scratch + "/tree";
  WritePseudoRandomFile(file, BigFileBytes, 0x9E3779B97F4A7C15u);
  MakeFileTree(tree, SmallFiles, 1000, SmallFileBytes);
  const bool blake3 = CliKnows(cli, "BLAKE3");

  std::printf("XXH3-128%s against their tools, whole processes, page cache warm; medians of %d rounds run in turn\n"
              "after one warming round; MiB/s by wall time\n",
              blake3 ? " and BLAKE3" : "", rounds);
  std::printf("\none file of %.0f MiB\n", BigFileBytes / 1048576.0);
  bool ok = MeasureRows(BigFileRows(cli, file, blake3), rounds, double(BigFileBytes));
  std::printf("\n%d files of %zu bytes\n", SmallFiles, SmallFileBytes);
  ok &= MeasureRows(SmallFileRows(cli, tree, blake3), rounds, double(SmallFiles) * SmallFileBytes);
  std::filesystem::remove_all(scratch);
  return ok ? 0 : 1;
}
