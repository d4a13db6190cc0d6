// Run after a Stop halfway through one file of 1 GiB (SHA-256, page cache
// warm), with one reader and with one per core: the resumed run reads the file
// on from where it stopped, against the same resume made to start the file
// again, as it did before a Stop kept what was read, by a change of the file's
// change time (a chmod to the mode it has). The two run in turns in this
// process, so that load on the machine falls on both; the medians of the
// rounds are printed, wall, user and system seconds apart, with the bytes
// read as the kernel counted them. The file lives under /tmp and is removed
// at the end.

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "app/unseen_window_port.h"
#include "bench_files.h"
#include "hashlist/list_date.h"
#include "timed_command.h"

namespace {

constexpr std::size_t FileBytes = std::size_t{1} << 30;
constexpr int Rounds = 5;

// Presses Stop once the file is read halfway.
class TStoppingPort final : public TUnseenWindowPort {
 public:
  void RepaintNode(const TTreeNode* node) override {
    if (Window && node && Window->vst().ProgressOf(node) >= static_cast<std::int64_t>(FileBytes / 2) &&
        Window->inStatus() == vsCalc && !Stopped) {
      Stopped = true;
      Window->btnStopClick();
    }
  }
  TMainWindow* Window = nullptr;
  bool Stopped = false;
};

std::int64_t BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string field;
  std::int64_t bytes = -1;
  while (io >> field >> bytes && field != "rchar:") {
  }
  return bytes;
}

struct TResumeCost {
  TCost Cost;
  std::int64_t BytesRead = 0;
  bool Failed = false;
};

// Runs over `path` up to the Stop, then times Run to the end; `restart`
// changes the file's change time in between, so that Run reads it from its start.
TResumeCost StopAndResume(const std::string& path, TRunReading reading, bool restart) {
  TStoppingPort port;
  TLocalDate dates;
  TMainWindow window(port, dates);
  port.Window = &window;
  window.FormCreate();
  window.SetRunReading(reading);
  TResumeCost result;
  result.Failed = true;
  if (!window.FilesDropped({path})) return result;
  window.AlgorithmButtonPressed(abSHA256);
  window.btnRunClick();
  if (window.inStatus() != vsStop) return result;
  if (restart) ::chmod(path.c_str(), 0644);
  const std::int64_t readBefore = BytesReadSoFar();
  result.Cost = CostOf([&] { window.btnRunClick(); });
  result.BytesRead = BytesReadSoFar() - readBefore;
  result.Failed = window.inStatus() != vsEnd;
  std::filesystem::remove(path + ".foh");
  return result;
}

void Print(const char* what, const std::vector<TResumeCost>& rounds) {
  std::vector<double> wall, user, sys, bytes;
  for (const TResumeCost& round : rounds) {
    if (round.Failed) {
      std::printf("%s: a run failed\n", what);
      return;
    }
    wall.push_back(round.Cost.Wall);
    user.push_back(round.Cost.User);
    sys.push_back(round.Cost.Sys);
    bytes.push_back(static_cast<double>(round.BytesRead));
  }
  std::printf("%-34s wall %6.3f s  user %6.3f s  sys %6.3f s  read %7.1f MiB\n", what, Median(wall), Median(user),
              Median(sys), Median(bytes) / (1 << 20));
}

}  // namespace

int main() {
  const std::string folder = "/tmp/veltrane_resume_bench." + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/big.bin";
  WritePseudoRandomFile(path, FileBytes, 0x5EED);
  ::chmod(path.c_str(), 0644);
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::printf("Run after a Stop at half of %zu MiB, SHA-256, page cache warm; medians of %d rounds in turn\n",
              FileBytes >> 20, Rounds);
  for (TRunReading reading : {TRunReading{1, false}, TRunReading{cores, true}}) {
    StopAndResume(path, reading, true);  // warms the page cache and the code
    std::vector<TResumeCost> resumed, restarted;
    for (int round = 0; round < Rounds; ++round) {
      resumed.push_back(StopAndResume(path, reading, false));
      restarted.push_back(StopAndResume(path, reading, true));
    }
    const std::string readers = std::to_string(reading.Readers) + (reading.Readers == 1 ? " reader" : " readers");
    Print(("read on, " + readers).c_str(), resumed);
    Print(("read from the start, " + readers).c_str(), restarted);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
