// Figures for the run control through the command line, each against a peer
// in the same process run so that load on the machine cancels out:
// - one file of 1 GiB: `veltrane-cli create -a SHA-256` against `veltrane-cli
//   digest -a SHA-256`, the run's overhead over digesting alone (goal: 5% at most);
// - a tree of 100,000 files of 4 KiB: `veltrane-cli create -a MD5` against
//   `rhash -r --md5` (goal: no slower).
// Both tools run single-threaded with the page cache warm; each pair is run in
// turns and the best of the rounds is kept. The data lives under /tmp and is
// removed at the end.

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_files.h"
#include "timed_command.h"

namespace {

constexpr std::size_t BigFileBytes = std::size_t{1} << 30;
constexpr int TreeFolders = 100;
constexpr int FilesPerFolder = 1000;
constexpr std::size_t SmallFileBytes = 4096;
constexpr int Rounds = 3;

struct TPair {
  double Ours = 1e9;
  double Peer = 1e9;
  bool Failed = false;
};

// Runs the two commands in turns after one warming round of each.
TPair Compare(const std::vector<std::string>& ours, const std::vector<std::string>& peer) {
  TPair best;
  TimedCommand(ours);
  TimedCommand(peer);
  for (int round = 0; round < Rounds; ++round) {
    TCost o = TimedCommand(ours);
    TCost p = TimedCommand(peer);
    if (o.Failed() || p.Failed()) best.Failed = true;
    best.Ours = std::min(best.Ours, o.Wall);
    best.Peer = std::min(best.Peer, p.Wall);
  }
  return best;
}

bool Report(const char* what, const char* ours, const char* peer, const TPair& pair, double bytes, double goal) {
  if (pair.Failed) {
    std::printf("%s: a command failed\n", what);
    return false;
  }
  double overhead = (pair.Ours / pair.Peer - 1) * 100;
  std::printf(
      "%s\n  %-34s %7.3f s  %8.1f MiB/s\n  %-34s %7.3f s  %8.1f MiB/s\n  overhead %+.1f%% (goal at most %+.0f%%)\n",
      what, ours, pair.Ours, bytes / pair.Ours / (1 << 20), peer, pair.Peer, bytes / pair.Peer / (1 << 20), overhead,
      goal);
  return true;
}

}  // namespace

int main() {
  const std::string cli = VELTRANE_CLI;
  std::string pattern = "/tmp/veltrane-app-bench-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string scratch = pattern;
  bool ok = true;

  std::string big = scratch + "/big.bin";
  WritePseudoRandomFile(big, BigFileBytes, 0x9E3779B97F4A7C15u);
  TPair onBigFile = Compare({cli, "create", "-a", "SHA-256", big}, {cli, "digest", "-a", "SHA-256", big});
  ok &= Report("1 GiB file, SHA-256", "veltrane-cli create -a SHA-256", "veltrane-cli digest -a SHA-256", onBigFile,
               BigFileBytes, 5);
  std::filesystem::remove(big);

  std::string tree = scratch + "/tree";
  MakeFileTree(tree, TreeFolders * FilesPerFolder, FilesPerFolder, SmallFileBytes);
  TPair onTree = Compare({cli, "create", "-a", "MD5", tree}, {"rhash", "-r", "--md5", tree});
  ok &= Report("100,000 files of 4 KiB, MD5", "veltrane-cli create -a MD5", "rhash -r --md5", onTree,
               double(TreeFolders) * FilesPerFolder * SmallFileBytes, 0);

  std::filesystem::remove_all(scratch);
  return ok ? 0 : 1;
}
