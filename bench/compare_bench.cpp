// veltrane-cli compare of two checksum lists of 1,000,000 entries each, made
// here (1,000 folders of 1,000 names; 2,000 digests differ, 1,000 names only
// in A, 1,000 only in B), beside veltrane-cli check of a list of 100,000
// empty files (100 folders of 1,000). Only the two lists are read by compare,
// so its time grows with their length alone; a check opens every file, and
// its time per file holds from 10^5 files to 10^6 (hashlist_bench checks
// 10^6). Whole processes are timed in turn, and the medians of the rounds are
// printed, user and system time apart.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "timed_command.h"

namespace {

constexpr int Folders = 1000;
constexpr int FilesPerFolder = 1000;
constexpr const char* EmptySha256 = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// A digest text that differs from the empty file's in its last characters.
std::string OtherDigest(int n) {
  char tail[9];
  std::snprintf(tail, sizeof tail, "%08x", n);
  return std::string(EmptySha256).substr(0, 56) + tail;
}

// side 0 is A, 1 is B. Every 500th entry differs; the last 1,000 names of
// each side are its own.
void WriteList(const std::string& path, int side) {
  std::ofstream out(path, std::ios::binary);
  for (int folder = 0; folder < Folders; ++folder) {
    for (int file = 0; file < FilesPerFolder; ++file) {
      int n = folder * FilesPerFolder + file;
      bool own = n >= Folders * FilesPerFolder - 1000;
      std::string name = "d" + std::to_string(folder) + "/" + (own ? (side ? "b" : "a") : "f") + std::to_string(file);
      std::string digest = side == 1 && n % 500 == 0 ? OtherDigest(n) : EmptySha256;
      out << digest << "  " << name << "\n";
    }
  }
}

void WriteEmptyTree(const std::string& root, int folders) {
  std::ofstream list(root + "/SHA256SUMS", std::ios::binary);
  for (int folder = 0; folder < folders; ++folder) {
    std::string dir = root + "/d" + std::to_string(folder);
    std::filesystem::create_directories(dir);
    for (int file = 0; file < FilesPerFolder; ++file) {
      std::string name = "d" + std::to_string(folder) + "/f" + std::to_string(file);
      std::ofstream(root + "/" + name);
      list << EmptySha256 << "  " << name << "\n";
    }
  }
}

struct TFigures {
  std::vector<double> Wall, User, Sys;
  long PeakKiB = 0;
  void Add(const TCost& cost) {
    Wall.push_back(cost.Wall);
    User.push_back(cost.User);
    Sys.push_back(cost.Sys);
    PeakKiB = std::max(PeakKiB, cost.PeakKiB);
  }
  void Print(const char* what, double scale = 1) const {
    std::printf("%-52s wall %7.2f s  user %7.2f s  sys %6.2f s  peak %6ld MiB\n", what, Median(Wall) * scale,
                Median(User) * scale, Median(Sys) * scale, PeakKiB / 1024);
  }
};

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
  std::string scratch = std::filesystem::temp_directory_path() / "veltrane-compare-bench";
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch + "/a");
  std::filesystem::create_directories(scratch + "/b");
  std::filesystem::create_directories(scratch + "/c");
  WriteList(scratch + "/a/SHA256SUMS", 0);
  WriteList(scratch + "/b/SHA256SUMS", 1);
  WriteEmptyTree(scratch + "/c", Folders / 10);

  TFigures compare, check;
  for (int round = 0; round < rounds; ++round) {
    // The lists differ: compare exits with 1.
    compare.Add(TimedCommand({VELTRANE_CLI, "compare", scratch + "/a/SHA256SUMS", scratch + "/b/SHA256SUMS"}, 1));
    check.Add(TimedCommand({VELTRANE_CLI, "check", "--quiet", scratch + "/c/SHA256SUMS"}));
  }
  std::printf("medians of %d rounds, taken in turn\n", rounds);
  compare.Print("compare, 1,000,000 entries against 1,000,000");
  check.Print("check of 100,000 empty files");
  check.Print("check, scaled to 1,000,000 files (x10)", 10);
  std::filesystem::remove_all(scratch);
  return 0;
}
