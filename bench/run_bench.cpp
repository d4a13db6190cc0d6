// The run on many files, side by side in one process run: `veltrane-cli create`
// and `check` with MD5 and SHA-256 against rhash, hashdeep and a `find | xargs
// -P<cores>` pipeline of md5sum or sha256sum, on generated trees (100,000 files
// of 1 KiB, 20,000 of 16 KiB, 2,000 of 1 MiB, one file of 1 GiB); then the wall
// time of `create -a MD5` by the number of jobs, 1 to the number of cores.
// Goals on small files: create and check at most 0.5 of rhash's wall time and
// no slower than the xargs pipeline. The page cache is warm: every command runs
// once before it is timed, then the commands run in turn, round after round;
// each figure is the median over the rounds, and each ratio the median of the
// rounds' own ratios, so a comparison holds while the machine's load drifts.
// Our list is removed before every create, so that no command meets it in the
// tree and every create writes it anew. VELTRANE_RUN_BENCH_SCALE (default 1) scales every count and size, so
// that 0.1 gives a quick run. The data lives under /tmp and is removed at the end.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench_files.h"
#include "timed_command.h"

namespace {

constexpr int Rounds = 5;
constexpr int FilesPerFolder = 1000;

struct TTreeShape {
  const char* Name;
  int Files;
  std::size_t FileBytes;
};

struct TAlgo {
  const char* Ours;    // veltrane-cli's name
  const char* Option;  // rhash's
  const char* Deep;    // hashdeep's
  const char* Sum;     // the coreutils program
};

constexpr TAlgo Algos[] = {{"MD5", "--md5", "md5", "md5sum"}, {"SHA-256", "--sha256", "sha256", "sha256sum"}};

double Scale() {
  const char* given = std::getenv("VELTRANE_RUN_BENCH_SCALE");
  double scale = given ? std::atof(given) : 1.0;
  return scale > 0 ? scale : 1.0;
}

std::vector<std::string> Shell(const std::string& line) { return {"sh", "-c", line}; }

// A command of a comparison, with what must happen before each of its runs, untimed.
struct TTimed {
  std::vector<std::string> Command;
  std::function<void()> Before;
};

// Every command once to warm the cache, then the rounds, each running every
// command in turn: per command, its cost in each round.
std::vector<std::vector<TCost>> RoundsInTurn(const std::vector<TTimed>& commands) {
  std::vector<std::vector<TCost>> costs(commands.size());
  auto run = [](const TTimed& timed) {
    if (timed.Before) timed.Before();
    return TimedCommand(timed.Command);
  };
  for (const TTimed& timed : commands) run(timed);
  for (int round = 0; round < Rounds; ++round) {
    for (std::size_t i = 0; i < commands.size(); ++i) costs[i].push_back(run(commands[i]));
  }
  return costs;
}

// A failed run stands for 1e9 seconds, which the median shows as a failure when most runs failed.
double MedianOf(const std::vector<TCost>& runs, double TCost::*figure) {
  std::vector<double> values;
  for (const TCost& cost : runs) values.push_back(cost.*figure);
  return Median(values);
}

double MedianRatio(const std::vector<TCost>& ours, const std::vector<TCost>& theirs) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < ours.size(); ++i) ratios.push_back(ours[i].Wall / theirs[i].Wall);
  return Median(ratios);
}

void PrintSeconds(double seconds) {
  if (seconds >= 1e9) {
    std::printf(" %9s", "failed");
  } else {
    std::printf(" %8.3fs", seconds);
  }
}

// Wall times with ours against rhash and xargs, then the user and system seconds of each.
void PrintRow(const std::string& work, const std::vector<std::vector<TCost>>& costs) {
  std::printf("%-28s", work.c_str());
  for (const auto& runs : costs) PrintSeconds(MedianOf(runs, &TCost::Wall));
  std::printf("  %6.2f %6.2f\n", MedianRatio(costs[0], costs[2]), MedianRatio(costs[0], costs[4]));
  std::printf("%-28s", "  user");
  for (const auto& runs : costs) PrintSeconds(MedianOf(runs, &TCost::User));
  std::printf("\n%-28s", "  system");
  for (const auto& runs : costs) PrintSeconds(MedianOf(runs, &TCost::Sys));
  std::printf("\n");
}

}  // namespace

int main() {
  const std::string cli = VELTRANE_CLI;
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const std::string jobs = std::to_string(cores);
  const double scale = Scale();
  std::string pattern = "/tmp/veltrane-run-bench-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string scratch = pattern;
  const TTreeShape shapes[] = {{"100,000 x 1 KiB", 100000, 1024},
                               {"20,000 x 16 KiB", 20000, 16 * 1024},
                               {"2,000 x 1 MiB", 2000, 1 << 20},
                               {"1 x 1 GiB", 1, std::size_t{1} << 30}};

  std::printf("seconds, medians of %d rounds in turn, page cache warm, scale %g; ours with --jobs %d\n", Rounds, scale,
              cores);
  std::printf("%-28s %9s %9s %9s %9s %9s  %6s %6s\n", "work", "ours", "ours -j1", "rhash", "hashdeep",
              ("xargs-P" + jobs).c_str(), "/rhash", "/xargs");
  bool ok = true;
  std::string smallTree;
  for (const TTreeShape& full : shapes) {
    TTreeShape shape = full;
    if (shape.Files > 1) {
      shape.Files = std::max(1, static_cast<int>(shape.Files * scale));
    } else {
      shape.FileBytes = static_cast<std::size_t>(static_cast<double>(shape.FileBytes) * scale);
    }
    std::string tree = scratch + "/t" + std::to_string(shape.Files);
    MakeFileTree(tree, shape.Files, FilesPerFolder, shape.FileBytes);
    if (smallTree.empty()) smallTree = tree;
    const std::string foh = tree + "/" + std::filesystem::path(tree).filename().string() + ".foh";
    auto removeLists = [&] {
      std::filesystem::remove(foh);
      std::filesystem::remove(tree + "/" + std::filesystem::path(tree).filename().string() + ".old.foh");
    };
    for (const TAlgo& algo : Algos) {
      const std::string sums = scratch + "/sums." + algo.Deep;
      const std::string known = scratch + "/known." + algo.Deep;
      std::vector<std::vector<TCost>> create = RoundsInTurn({
          {{cli, "create", "--quiet", "--jobs", jobs, "-a", algo.Ours, tree}, removeLists},
          {{cli, "create", "--quiet", "--jobs", "1", "-a", algo.Ours, tree}, removeLists},
          {{"rhash", "-r", algo.Option, tree}, removeLists},
          {{"hashdeep", "-r", "-j", jobs, "-c", algo.Deep, tree}, removeLists},
          {Shell("find " + tree + " -type f -print0 | xargs -0 -P" + jobs + " " + algo.Sum), removeLists},
      });
      // The lists to check, each tool's own, written once the creates are done;
      // ours first, so that the others list it too and hashdeep's audit finds
      // nothing it does not know.
      removeLists();
      ok &= TimedCommand({cli, "create", "--quiet", "-a", algo.Ours, tree}).Failed() == false;
      ok &= TimedCommand(Shell("rhash -r " + std::string(algo.Option) + " " + tree + " > " + sums)).Failed() == false;
      ok &= TimedCommand(Shell("hashdeep -r -c " + std::string(algo.Deep) + " " + tree + " > " + known)).Failed() ==
            false;
      std::vector<std::vector<TCost>> check = RoundsInTurn({
          {{cli, "check", "--quiet", "--jobs", jobs, foh}, nullptr},
          {{cli, "check", "--quiet", "--jobs", "1", foh}, nullptr},
          {{"rhash", "-c", "--skip-ok", sums}, nullptr},
          {{"hashdeep", "-r", "-j", jobs, "-c", algo.Deep, "-a", "-k", known, tree}, nullptr},
          {Shell("cd / && " + std::string(algo.Sum) + " -c " + sums), nullptr},
      });
      PrintRow(std::string(full.Name) + " create " + algo.Ours, create);
      PrintRow(std::string(full.Name) + " check " + algo.Ours, check);
      for (const auto& runs : create) ok &= MedianOf(runs, &TCost::Wall) < 1e9;
    }
    std::fflush(stdout);
    if (shape.Files > 1 && &full != &shapes[0]) std::filesystem::remove_all(tree);
  }
  std::printf("(check's last column is %s -c, one process, for want of a parallel checker)\n\n", "md5sum/sha256sum");

  std::printf("create -a MD5 on %s by jobs\n", shapes[0].Name);
  const std::string smallName = std::filesystem::path(smallTree).filename().string();
  auto removeSmallLists = [&] {
    std::filesystem::remove(smallTree + "/" + smallName + ".foh");
    std::filesystem::remove(smallTree + "/" + smallName + ".old.foh");
  };
  std::vector<TTimed> byJobs;
  for (int j = 1; j <= cores; ++j) {
    byJobs.push_back(
        {{cli, "create", "--quiet", "--jobs", std::to_string(j), "-a", "MD5", smallTree}, removeSmallLists});
  }
  std::vector<std::vector<TCost>> costs = RoundsInTurn(byJobs);
  for (int j = 1; j <= cores; ++j) {
    std::printf("  jobs %2d  %8.3fs  %5.2fx\n", j, MedianOf(costs[j - 1], &TCost::Wall),
                1 / MedianRatio(costs[j - 1], costs[0]));
  }

  std::filesystem::remove_all(scratch);
  return ok ? 0 : 1;
}
