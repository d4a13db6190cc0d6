// Figures for `veltrane-cli update` on a list of 100,000 files (100 folders of
// 1,000 files of 4 KiB, SHA-256) after 10 files were added, against a full
// `veltrane-cli create` of the same tree: the time and CPU time of each (best
// of a few rounds, page cache warm) and the read calls each made, as the kernel
// counts them. The update's reads beyond those of an update with nothing new are the
// new files'. The data lives under /tmp and is removed at the end.

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_files.h"
#include "timed_command.h"

namespace {

constexpr int Folders = 100;
constexpr int FilesPerFolder = 1000;
constexpr int NewFiles = 10;
constexpr std::size_t FileBytes = 4096;
constexpr int Rounds = 3;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Print(const char* what, const TCost& cost) {
  std::printf("  %-38s %7.3f s (%.3f s CPU)  %8ld read calls  %11ld bytes read\n", what, cost.Wall, cost.Cpu,
              cost.ReadCalls, cost.BytesRead);
}

}  // namespace

int main() {
  const std::string cli = VELTRANE_CLI;
  std::string pattern = "/tmp/veltrane-update-bench-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string scratch = pattern;
  const std::string tree = scratch + "/tree";
  const std::string list = tree + "/tree.foh";
  MakeFileTree(tree, Folders * FilesPerFolder, FilesPerFolder, FileBytes);
  const std::vector<std::string> create = {cli, "create", "-a", "SHA-256", tree};
  const std::vector<std::string> update = {cli, "update", list};
  bool ok = !TimedCommand(create).Failed();
  const std::string listed = ReadFile(list);
  for (int file = 0; file < NewFiles; ++file) {
    WritePseudoRandomFile(tree + "/d" + std::to_string(file * 10) + "/new" + std::to_string(file), FileBytes,
                          7u * file + 3);
  }

  // Each update starts from the list of 100,000; each create writes it anew.
  TCost updated, created;
  for (int round = 0; round < Rounds && ok; ++round) {
    std::ofstream(list, std::ios::binary) << listed;
    TCost u = TimedCommand(update);
    TCost c = TimedCommand(create);
    ok = !u.Failed() && !c.Failed();
    updated.Keep(u);
    created.Keep(c);
    updated.ReadCalls = u.ReadCalls;
    updated.BytesRead = u.BytesRead;
    created.ReadCalls = c.ReadCalls;
    created.BytesRead = c.BytesRead;
  }
  // The list now holds the new files too: this update finds nothing to read.
  TCost nothingNew = TimedCommand(update);
  ok = ok && !nothingNew.Failed();
  std::filesystem::remove_all(scratch);
  if (!ok) {
    std::printf("update bench: a command failed\n");
    return 1;
  }
  std::printf("100,000 listed files of 4 KiB and %d new ones, SHA-256\n", NewFiles);
  Print("veltrane-cli update (10 new)", updated);
  Print("veltrane-cli create (the whole tree)", created);
  Print("veltrane-cli update (nothing new)", nothingNew);
  std::printf("  read calls of the update beyond one with nothing new: %ld (goal: %d, one per new file)\n",
              updated.ReadCalls - nothingNew.ReadCalls, NewFiles);
  std::printf("  update / create: %.3f of the time, %.3f of the CPU time\n", updated.Wall / created.Wall,
              updated.Cpu / created.Cpu);
  return 0;
}
