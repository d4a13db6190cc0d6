// Figures for the file list: the memory of whole commands per listed file at a
// million files, for every command and digest; then scanning a generated tree
// of 100,000 files against a plain loop of the same system calls, sorting,
// memory per node, and the filters. Prints one line per figure; the
// generated trees live under /tmp and are removed at the end. Arguments, if
// any, name the digests the commands are measured with (all by default).

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench_files.h"
#include "filelist/folder_scan.h"
#include "filelist/natural_order.h"
#include "filelist/precheck_view.h"
#include "filelist/result_filter.h"
#include "filelist/tree.h"
#include "timed_command.h"

namespace {

constexpr int FolderCount = 10;
constexpr int FilesPerFolder = 10000;
constexpr int ChainDepth = 200;
constexpr int Rounds = 3;

// A precheck window that is never aborted and costs nothing to update.
class TQuietPrecheck final : public TPrecheckView {
 public:
  void PumpEvents() override {}
  void SetProgress(int, int) override {}
  bool Aborted() const override { return false; }
  int ShowMessageBox(const std::string&, const std::string&, unsigned) override { return 1; }
};

// The hash list layer tests the extension before it touches the disk, so an
// ordinary file costs the scan nothing more than this.
bool HasListExtension(const std::string& path) { return path.ends_with(".foh") || path.ends_with(".hsh"); }

void WriteEmptyFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

std::string MakeBenchTree() {
  char pattern[] = "/tmp/veltrane-bench-XXXXXX";
  std::string top = ::mkdtemp(pattern);
  for (int folder = 0; folder < FolderCount; ++folder) {
    std::string path = top + "/folder" + std::to_string(folder);
    ::mkdir(path.c_str(), 0755);
    for (int file = 1; file <= FilesPerFolder; ++file) WriteEmptyFile(path + "/file" + std::to_string(file));
  }
  std::string chain = top;
  for (int level = 0; level < ChainDepth; ++level) {
    chain += "/deep";
    ::mkdir(chain.c_str(), 0755);
  }
  return top;
}

// What any scanner must do at the least: list every folder, read every entry's
// attributes, open and close every file.
std::size_t PlainLoop(const std::string& folder) {
  std::size_t entries = 0;
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) return 0;
  while (const dirent* entry = ::readdir(listing)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string path = folder + "/" + name;
    struct stat attributes;
    if (::stat(path.c_str(), &attributes) != 0) continue;
    ++entries;
    if (S_ISDIR(attributes.st_mode)) {
      entries += PlainLoop(path);
    } else {
      int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
      if (fd >= 0) ::close(fd);
    }
  }
  ::closedir(listing);
  return entries;
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

TTreeNode* Scan(TFileTree& tree, const std::string& top) {
  TQuietPrecheck precheck;
  TScanCounters counters;
  TPaintingPause pause(tree);
  return TFolderScan(tree, &precheck, counters, HasListExtension).AddPath(nullptr, top, 0, 0);
}

void MeasureScan(const std::string& top) {
  PlainLoop(top);  // both runs then meet a warm cache
  std::vector<double> loopTimes, scanTimes;
  std::size_t nodes = 0, heapGrowth = 0;
  for (int round = 0; round < Rounds; ++round) {
    auto start = TClock::now();
    std::size_t entries = PlainLoop(top);
    loopTimes.push_back(SecondsSince(start));

    TFileTree tree;
    std::size_t heapBefore = HeapInUse();
    start = TClock::now();
    Scan(tree, top);
    scanTimes.push_back(SecondsSince(start));
    heapGrowth = HeapInUse() - heapBefore;
    nodes = tree.TotalCount();
    if (nodes != entries + 1) std::printf("!! scan found %zu nodes, the loop %zu entries\n", nodes, entries);
  }
  double loop = Median(loopTimes), scan = Median(scanTimes);
  std::printf(
      "scan of %zu nodes (median of %d): AddPath %.3f s, plain readdir/stat/open/close loop %.3f s, "
      "ratio %.2f (goal <= 1.3)\n",
      nodes, Rounds, scan, loop, scan / loop);
  std::printf("memory: %.1f bytes per node, names included (goal < 200)\n",
              static_cast<double>(heapGrowth) / static_cast<double>(nodes));
}

void MeasureTreeWork(const std::string& top) {
  TFileTree tree;
  Scan(tree, top);
  auto start = TClock::now();
  SortTree(tree);
  std::printf("sort all levels of the scanned tree (%zu nodes): %.3f s\n", tree.TotalCount(), SecondsSince(start));

  // Roughly one result in ten is bad, so the filter both hides and opens.
  std::mt19937 random(42);
  for (TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    if (node->Data.IsFile == 1) node->Data.CheckCode = random() % 10 == 0 ? ncBad : ncGood;
  }
  start = TClock::now();
  TPresentResults present = RebuildPresentResults(tree);
  std::printf("RefreshFilterBar's rebuild of PresentResults: %.1f ms (bits 0x%02X) (goal < 50 ms)\n",
              SecondsSince(start) * 1000, present);
  start = TClock::now();
  ApplyFilter(tree, ncBad);
  double bad = SecondsSince(start);
  start = TClock::now();
  ApplyFilter(tree, AllResults);
  double all = SecondsSince(start);
  std::printf("ApplyFilter: Bad %.1f ms, All %.1f ms (goal < 50 ms)\n", bad * 1000, all * 1000);
}

void MeasureSiblingSort() {
  constexpr int Siblings = 100000;
  std::vector<int> numbers(Siblings);
  for (int i = 0; i < Siblings; ++i) numbers[i] = i + 1;
  std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
  TFileTree tree;
  TTreeNode* folder = tree.InsertNode(tree.RootNode(), amAddChildLast);
  for (int number : numbers) {
    TTreeNode* node = tree.InsertNode(folder, amAddChildLast);
    node->Data.IsFile = 1;
    node->Data.Name = "file" + std::to_string(number);
  }
  auto start = TClock::now();
  SortTree(tree);
  std::printf("sort of %d siblings file1..file%d in random order: %.3f s (goal < 0.2 s)\n", Siblings, Siblings,
              SecondsSince(start));
}

// What one command costs over one listed file, per file it lists beyond that.
struct TListCommand {
  const char* Label;
  std::vector<std::string> Arguments;  // the list's path is added after them, but for create
};

const TListCommand ListCommands[] = {
    {"create", {"create", "-a"}},
    {"check", {"check", "--quiet"}},
    {"check --new", {"check", "--quiet", "--new"}},
    {"update", {"update"}},
};

// The peak resident memory of each command on `folder`, in the order of
// ListCommands: create writes the folder's list, the others read it.
std::vector<long> PeakKiBOfCommands(const std::string& folder, const std::string& algorithm) {
  std::string name = folder.substr(folder.rfind('/') + 1);
  std::string list = folder + "/" + name + ".foh";
  std::filesystem::remove(list);
  std::filesystem::remove(folder + "/" + name + ".old.foh");
  std::vector<long> peaks;
  for (const TListCommand& command : ListCommands) {
    std::vector<std::string> line{VELTRANE_CLI};
    line.insert(line.end(), command.Arguments.begin(), command.Arguments.end());
    if (line[1] == "create") {
      line.push_back(algorithm);
      line.push_back(folder);
    } else {
      line.push_back(list);
    }
    TCost cost = TimedCommand(line);
    peaks.push_back(cost.Failed() ? -1 : cost.PeakKiB);
  }
  return peaks;
}

// Whole processes, so that everything a command holds counts: the list's text
// while it is read, the tree, what a check --new or an update keeps beside it.
// A child's peak counts the peak of this process before the command started
// (the kernel keeps it through exec), so this runs before anything here grows.
void MeasureCommandMemory(const std::vector<std::string>& algorithms) {
  rusage self{};
  ::getrusage(RUSAGE_SELF, &self);
  constexpr int ListedFiles = 1000000;
  constexpr int FilesPerFolder = 1000;
  char pattern[] = "/tmp/veltrane-memory-bench-XXXXXX";
  std::string top = ::mkdtemp(pattern);
  auto start = TClock::now();
  MakeFileTree(top + "/many", ListedFiles, FilesPerFolder, 0);
  MakeFileTree(top + "/one", 1, 1, 0);
  std::printf(
      "memory of whole commands: peak resident set of veltrane-cli on %d empty files in %d folders less that on one "
      "file, per listed file (made the files in %.1f s; this benchmark's own peak %.1f MiB; goal at most 150 B for "
      "every command and digest)\n",
      ListedFiles, ListedFiles / FilesPerFolder, SecondsSince(start), static_cast<double>(self.ru_maxrss) / 1024);
  std::printf("  %-10s", "digest");
  for (const TListCommand& command : ListCommands) std::printf(" %14s", command.Label);
  std::printf("\n");
  for (const std::string& algorithm : algorithms) {
    std::vector<long> many = PeakKiBOfCommands(top + "/many", algorithm);
    std::vector<long> one = PeakKiBOfCommands(top + "/one", algorithm);
    std::printf("  %-10s", algorithm.c_str());
    for (std::size_t i = 0; i < many.size(); ++i) {
      if (many[i] < 0 || one[i] < 0) {
        std::printf(" %14s", "!! failed");
        continue;
      }
      double perFile = static_cast<double>(many[i] - one[i]) * 1024 / ListedFiles;
      std::printf(" %8.1f B%s", perFile, perFile > 150 ? " (!!)" : "     ");
    }
    std::printf("   peak %.0f MiB at most\n", static_cast<double>(*std::max_element(many.begin(), many.end())) / 1024);
  }
  std::filesystem::remove_all(top);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> algorithms(argv + 1, argv + argc);
  if (algorithms.empty()) algorithms = {"MD5", "RipeMD160", "SHA-1", "SHA-256", "Keccak256", "SHA-512", "Whirlpool"};
  MeasureCommandMemory(algorithms);
  auto start = TClock::now();
  std::string top = MakeBenchTree();
  std::printf("generated %d files in %d folders and a chain of %d folders under %s in %.1f s\n",
              FolderCount * FilesPerFolder, FolderCount, ChainDepth, top.c_str(), SecondsSince(start));
  MeasureScan(top);
  std::printf("a node's record: %zu bytes (TFileNode %zu, its digest %zu)\n", sizeof(TTreeNode), sizeof(TFileNode),
              sizeof(TDigestText));
  MeasureTreeWork(top);
  MeasureSiblingSort();
  std::filesystem::remove_all(top);
  return 0;
}
