// Figures for hash lists: writing and reading a list of 100,000 entries, and
// checks of lists of 1,000,000 files by `veltrane-cli check`. The
// read is measured against the least any reader must do, reading the file and
// computing its MD5, in alternating rounds; read times are the thread's
// processor time, which other work on a shared machine disturbs far less than
// wall time. Disk checks are left out of the read by an aborted precheck, as
// they cost what the disk costs. Memory is counted by this program's own
// operator new, so the peak while reading is exact. The checks run over the
// same 1,000,000 empty files (1,000 folders of 1,000) listed three ways: a
// ".foh" list, a coreutils checksum list of the same digests and a legacy
// ".hsh" list; each takes time in proportion to its length, and the three
// should lie close together. Two checksum lists of 1,000,000 lines whose names
// are missing stand beside them: every name missing, and half missing with the
// listed files between them; their time too grows with their length alone.

#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "digest/digest_stream.h"
#include "filelist/folder_scan.h"
#include "filelist/precheck_view.h"
#include "filelist/tree.h"
#include "hashlist/hash_list_reader.h"
#include "hashlist/hash_list_writer.h"
#include "hashlist/list_composer.h"
#include "hashlist/list_date.h"
#include "hashlist/list_ident.h"
#include "hashlist/list_window.h"
#include "timed_command.h"

namespace {

// Counting costs a call per allocation, so it is on only in the round that measures memory.
bool Counting = false;
std::size_t BytesInUse = 0;
std::size_t PeakBytesInUse = 0;

}  // namespace

void* operator new(std::size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  if (Counting) {
    BytesInUse += malloc_usable_size(block);
    PeakBytesInUse = std::max(PeakBytesInUse, BytesInUse);
  }
  return block;
}

void operator delete(void* block) noexcept {
  if (Counting && block) BytesInUse -= malloc_usable_size(block);
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace {

constexpr int Folders = 1000;
constexpr int FilesPerFolder = 99;  // with the folders, 100,000 entries below the root
constexpr int Rounds = 9;

double SecondsOf(clockid_t clock) {
  timespec now;
  ::clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Processor time of this thread: the read is pure computation.
double ThreadSeconds() { return SecondsOf(CLOCK_THREAD_CPUTIME_ID); }
// Wall time: a save waits for the disk, which processor time would leave out.
double WallSeconds() { return SecondsOf(CLOCK_MONOTONIC); }

// Other work on a shared machine only ever adds time, so the best round is the
// steadiest figure of what the code itself costs.
double Best(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

class TQuietUser final : public TMessageBox {
 public:
  int ShowMessageBox(const std::string& text, const std::string&, unsigned) override {
    std::printf("!! message: %s\n", text.c_str());
    return 1;
  }
};

// An aborted precheck: the reader then makes every entry without asking the disk.
// The refusal of the altered copy is expected and not shown.
class TAbortedPrecheck final : public TPrecheckView {
 public:
  void PumpEvents() override {}
  void SetProgress(int, int) override {}
  bool Aborted() const override { return true; }
  int ShowMessageBox(const std::string& text, const std::string&, unsigned) override {
    if (text != "Hash file is corrupted, can't load in.") std::printf("!! message: %s\n", text.c_str());
    return 1;
  }
};

class TQuietWindow final : public TListWindow {
 public:
  void BringToFront() override {}
  void SetTreeLook(bool, int) override {}
};

class TFixedDay final : public TDateSource {
 public:
  TListDate Today() const override { return {2024, 2, 29}; }
};

std::string DigestTextOf(int index) {
  TDigestStream md5(daMD5);
  md5.Update(&index, sizeof index);
  return md5.Finish();
}

// Names as a camera leaves them, sizes of a few megabytes, digests all different.
TTreeNode* MakeListTree(TFileTree& tree, const std::string& rootPath) {
  TTreeNode* root = tree.InsertNode(tree.RootNode(), amAddChildLast);
  root->Data = {nlTree, 0, 0, ncNone, rrNone, "", rootPath, -1};
  tree.SetCounts(root, {.FoldCount = Folders, .FileCount = Folders * FilesPerFolder});
  int index = 0;
  for (int f = 0; f < Folders; ++f) {
    TTreeNode* folder = tree.InsertNode(root, amAddChildLast);
    folder->Data = {nlTree, 0, 1, ncNone, rrNone, "", "2024-02-" + std::to_string(10000 + f), -1};
    for (int i = 0; i < FilesPerFolder; ++i, ++index) {
      TTreeNode* file = tree.InsertNode(folder, amAddChildLast);
      char name[32];
      std::snprintf(name, sizeof name, "IMG_20240229_%06d.jpg", index);
      file->Data = {nlTree, 1, 2, ncHashed, rrNone, DigestTextOf(index), name, 3000000 + index * 37};
    }
  }
  return root;
}

std::string ReadFileAndDigest(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  std::string text(std::filesystem::file_size(path), '\0');
  std::size_t filled = 0;
  for (ssize_t got; filled < text.size() && (got = ::read(fd, text.data() + filled, text.size() - filled)) > 0;) {
    filled += static_cast<std::size_t>(got);
  }
  ::close(fd);
  TDigestStream md5(daMD5);
  md5.Update(text.data(), filled);
  return md5.Finish();
}

void MeasureWrite(const TFileTree& tree, const TTreeNode* root, const std::string& rootPath) {
  TQuietUser user;
  TFixedDay day;
  std::vector<double> composeTimes, saveTimes;
  for (int round = 0; round < Rounds; ++round) {
    double start = WallSeconds();
    TComposedList list = ComposeHashList(tree, root, "MD5", rootPath, day.Today());
    composeTimes.push_back(WallSeconds() - start);
    start = WallSeconds();
    SaveHashList(tree, root, "MD5", rootPath, user, day);
    saveTimes.push_back(WallSeconds() - start);
  }
  std::printf(
      "write of %zu entries (best of %d, wall time): SaveHashList %.3f s, of which composing in memory "
      "%.3f s (the rest is writing the temporary file, fsync and renames)\n",
      tree.TotalCount(), Rounds, Best(saveTimes), Best(composeTimes));
}

// The same list with another self digest: the reader reads, checks and digests the
// whole body, then refuses it before making a node.
std::string RefusedCopy(const std::string& listPath) {
  std::string text(std::filesystem::file_size(listPath), '\0');
  int fd = ::open(listPath.c_str(), O_RDONLY | O_CLOEXEC);
  std::size_t filled = 0;
  for (ssize_t got; filled < text.size() && (got = ::read(fd, text.data() + filled, text.size() - filled)) > 0;) {
    filled += static_cast<std::size_t>(got);
  }
  ::close(fd);
  std::size_t digestAt = text.find("MD5(self): ") + 11;
  text[digestAt] = text[digestAt] == '0' ? '1' : '0';
  std::string copyPath = listPath + ".refused.foh";
  fd = ::open(copyPath.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::printf("!! short write\n");
  ::close(fd);
  return copyPath;
}

void MeasureRead(const std::string& listPath) {
  std::size_t fileSize = std::filesystem::file_size(listPath);
  std::string refusedPath = RefusedCopy(listPath);
  TAbortedPrecheck precheck;
  TQuietWindow window;
  ReadFileAndDigest(listPath);  // every run then meets a warm cache
  std::vector<double> baseTimes, readTimes, refusedTimes;
  std::size_t nodes = 0;
  for (int round = 0; round < Rounds; ++round) {
    double start = ThreadSeconds();
    ReadFileAndDigest(listPath);
    baseTimes.push_back(ThreadSeconds() - start);

    TFileTree tree;
    TScanCounters counters;
    start = ThreadSeconds();
    TListAlgo algo = LoadHashList(tree, listPath, &precheck, window, counters);
    readTimes.push_back(ThreadSeconds() - start);
    if (algo != 1) std::printf("!! the list did not load\n");
    nodes = tree.TotalCount();

    TFileTree untouched;
    start = ThreadSeconds();
    LoadHashList(untouched, refusedPath, &precheck, window, counters);
    refusedTimes.push_back(ThreadSeconds() - start);
  }

  std::size_t peakExtra = 0, nodeBytes = 0;
  {
    TFileTree tree;
    TScanCounters counters;
    Counting = true;
    LoadHashList(tree, listPath, &precheck, window, counters);
    Counting = false;
    // Everything the load allocated and freed again is balanced; what stays is the nodes.
    nodeBytes = BytesInUse;
    peakExtra = PeakBytesInUse;
  }
  double base = Best(baseTimes), read = Best(readTimes);
  std::printf(
      "read of %zu entries, %.1f MB (best of %d; median %.3f s against %.3f s): LoadHashList without disk "
      "checks %.3f s, reading the file and its MD5 %.3f s, ratio %.2f (goal <= 2)\n",
      nodes, fileSize / 1e6, Rounds, Median(readTimes), Median(baseTimes), read, base, read / base);
  std::printf(
      "  of which reading, checking and digesting the body, up to the refusal of a copy with another "
      "self digest: %.3f s, ratio %.2f; the rest is making the nodes\n",
      Best(refusedTimes), Best(refusedTimes) / base);
  std::printf(
      "memory while reading: peak %.1f MB above the start, of which the finished nodes keep %.1f MB; "
      "the rest %.1f MB is %.2f x the file (goal < 3)\n",
      peakExtra / 1e6, nodeBytes / 1e6, (peakExtra - nodeBytes) / 1e6,
      static_cast<double>(peakExtra - nodeBytes) / static_cast<double>(fileSize));
}

constexpr int CheckFolders = 1000;
constexpr int CheckFilesPerFolder = 1000;
constexpr int CheckRounds = 2;

// 1,000 folders of 1,000 empty files: every file's check opens it, and none has bytes to digest.
void MakeEmptyFiles(const std::string& top) {
  for (int f = 0; f < CheckFolders; ++f) {
    std::string folder = top + "/d" + std::to_string(f);
    ::mkdir(folder.c_str(), 0755);
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < CheckFilesPerFolder; ++i) {
      ::close(::openat(folderFd, ("f" + std::to_string(i)).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    }
    ::close(folderFd);
  }
}

std::string WholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The coreutils list's lines as a legacy list holds them: a folder line, then
// its files by their own names. The folder lines are written as the old tool
// wrote them, from a drive, and are read below the list's folder.
std::string HshListOf(const std::string& sums) {
  std::string body = "$D:\\data\r\n";
  std::string folder;
  std::istringstream lines(sums);
  for (std::string line; std::getline(lines, line);) {
    std::string digest = line.substr(0, 32);
    std::string name = line.substr(34);
    std::size_t slash = name.find('/');
    if (name.substr(0, slash) != folder) {
      folder = name.substr(0, slash);
      body += "$D:\\data\\" + folder + "\r\n";
    }
    for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    body += digest + " *" + name.substr(slash + 1) + "\r\n";
  }
  TDigestStream md5(daMD5);
  md5.Update(body.data(), body.size());
  std::string header = std::string(53, '*') + "\r\n" + std::string(HshIdentLine()) + "\r\n\r\nAlgorithm:MD5\r\n" +
                       "Folders  :" + std::to_string(CheckFolders) +
                       "\r\nFiles    :" + std::to_string(CheckFolders * CheckFilesPerFolder) +
                       "\r\n\r\nChecksum of the body:" + md5.Finish() + "\r\n" + std::string(100, '-') +
                       "\r\n\r\n\r\n\r\n" + std::string(100, '-') + "\r\n\r\n";
  return header + body;
}

// The digest of an empty file, which every line of the lists below carries.
constexpr const char* EmptyMd5 = "d41d8cd98f00b204e9800998ecf8427e";

// As many lines as the files, every name one that is not there.
std::string AllMissingList() {
  std::string text;
  for (int i = 0; i < CheckFolders * CheckFilesPerFolder; ++i)
    text += std::string(EmptyMd5) + "  gone" + std::to_string(i) + "\n";
  return text;
}

// A listed file and a missing name in turn, each line in the next folder round
// all of them: half the files, and as many names that are not there.
std::string InterleavedList() {
  std::string text;
  for (int i = 0; i < CheckFolders * CheckFilesPerFolder; ++i) {
    int pair = i / 2;
    std::string folder = "d" + std::to_string(pair % CheckFolders);
    std::string name = (i % 2 ? "gone" : "f") + std::to_string(pair / CheckFolders);
    text += std::string(EmptyMd5) + "  " + folder + "/" + name + "\n";
  }
  return text;
}

void MeasureChecks() {
  char pattern[] = "/tmp/veltrane-check-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return;
  std::string top = pattern;
  std::string name = std::filesystem::path(top).filename().string();
  double start = WallSeconds();
  MakeEmptyFiles(top);
  std::printf("checks of %d files: made them in %.1f s\n", CheckFolders * CheckFilesPerFolder, WallSeconds() - start);
  TCost created = TimedCommand({VELTRANE_CLI, "create", "--quiet", "-a", "MD5", top});
  std::string foh = top + "/" + name + ".foh";
  std::string sums = top + "/MD5SUMS";
  std::string hsh = top + "/" + name + ".hsh";
  std::string allMissing = top + "/ALLMISSING.md5";
  std::string interleaved = top + "/HALFMISSING.md5";
  std::string exported = top + ".sums";
  std::string shell = std::string(VELTRANE_CLI) + " export " + foh + " > " + exported;
  if (created.Failed() || std::system(shell.c_str()) != 0) {
    std::printf("!! the lists could not be made\n");
  } else {
    std::string sumsText = WholeFile(exported);
    WriteFile(sums, sumsText);
    WriteFile(hsh, HshListOf(sumsText));
    WriteFile(allMissing, AllMissingList());
    WriteFile(interleaved, InterleavedList());
    std::printf("  create -a MD5 of them: %.1f s wall, %.1f s processor\n", created.Wall, created.Cpu);
    TCost fohCheck, sumsCheck, hshCheck, allMissingCheck, interleavedCheck;
    constexpr int SomeMissing = 1;
    for (int round = 0; round < CheckRounds; ++round) {
      fohCheck.Keep(TimedCommand({VELTRANE_CLI, "check", "--quiet", foh}));
      sumsCheck.Keep(TimedCommand({VELTRANE_CLI, "check", "--quiet", sums}));
      hshCheck.Keep(TimedCommand({VELTRANE_CLI, "check", "--quiet", hsh}));
      allMissingCheck.Keep(TimedCommand({VELTRANE_CLI, "check", "--quiet", allMissing}, SomeMissing));
      interleavedCheck.Keep(TimedCommand({VELTRANE_CLI, "check", "--quiet", interleaved}, SomeMissing));
    }
    std::printf(
        "  check (best of %d, wall / processor): .foh list %.1f s / %.1f s, coreutils checksum list %.1f s / %.1f s, "
        "legacy .hsh list %.1f s / %.1f s%s\n",
        CheckRounds, fohCheck.Wall, fohCheck.Cpu, sumsCheck.Wall, sumsCheck.Cpu, hshCheck.Wall, hshCheck.Cpu,
        fohCheck.Failed() || sumsCheck.Failed() || hshCheck.Failed() ? " (!! a check failed)" : "");
    std::printf(
        "  checksum lists of %d lines with missing names (best of %d, wall / processor): every name missing "
        "%.1f s / %.1f s, half missing between listed files, round %d folders %.1f s / %.1f s%s\n",
        CheckFolders * CheckFilesPerFolder, CheckRounds, allMissingCheck.Wall, allMissingCheck.Cpu, CheckFolders,
        interleavedCheck.Wall, interleavedCheck.Cpu,
        allMissingCheck.Failed() || interleavedCheck.Failed() ? " (!! a check failed)" : "");
  }
  std::filesystem::remove(exported);
  std::filesystem::remove_all(top);
}

}  // namespace

int main() {
  char pattern[] = "/tmp/veltrane-hashlist-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return 1;
  std::string rootPath = pattern;
  {
    TFileTree tree;
    TTreeNode* root = MakeListTree(tree, rootPath);
    MeasureWrite(tree, root, rootPath);
  }
  MeasureRead(rootPath + "/" + std::filesystem::path(rootPath).filename().string() + ".foh");
  std::filesystem::remove_all(rootPath);
  MeasureChecks();
  return 0;
}
