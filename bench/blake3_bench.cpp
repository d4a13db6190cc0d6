// BLAKE3: one core's speed in every form, and one large file with the page
// cache warm, read in parts by the pool's threads, against b3sum (threads and
// a memory map) and b3sum --no-mmap (one thread reading), and against our own
// read in order on one thread. Then the size from which parts pay. The file
// figures are taken in turns, ours in this process, the peers as whole
// commands, and each shown as the median of the rounds.
//
// VELTRANE_BLAKE3_BENCH_SCALE (default 1) scales the large file (1 GiB) and
// the rounds. The data lives under /tmp and is removed at the end.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/run/file_digest.h"
#include "app/run/parted_digest.h"
#include "bench_files.h"
#include "digest/backend.h"
#include "digest/cpu.h"
#include "digest/digest_stream.h"
#include "filelist/disk_test.h"
#include "filelist/event_pump.h"
#include "filelist/part_pool.h"
#include "filelist/read_buffer.h"
#include "filelist/readable_file.h"
#include "timed_command.h"

namespace {

double Scale() {
  const char* given = std::getenv("VELTRANE_BLAKE3_BENCH_SCALE");
  const double scale = given != nullptr ? std::atof(given) : 1.0;
  return scale > 0 ? scale : 1.0;
}

// MB/s of TDigestStream over a buffer in memory, best of a few passes, by
// the processor time they took: on a loaded machine the wall clock also
// counts the time other programs held the core.
double StreamSpeed(std::size_t bytes) {
  std::vector<std::uint8_t> data(bytes);
  for (std::size_t i = 0; i < bytes; ++i) data[i] = static_cast<std::uint8_t>(i * 2654435761u >> 24);
  double best = 1e9;
  for (int pass = 0; pass < 5; ++pass) {
    TDigestStream stream(daBLAKE3);
    const TCost cost = CostOf([&] {
      stream.Update(data.data(), data.size());
      (void)stream.Finish();
    });
    best = std::min(best, cost.Cpu);
  }
  return static_cast<double>(bytes) / best / 1e6;
}

struct TForm {
  const char* Name;
  const char* Mask;
};

// One core, in memory, in each form: hiding a feature leaves the next form.
void PrintFormSpeeds(double& fastest) {
  std::printf("one core, 128 MiB in memory, best of 5 by processor time:\n%-10s %10s\n", "form", "MB/s");
  const TForm forms[] = {{"AVX-512", ""}, {"AVX2", "avx512"}, {"SSE4.1", "avx2"}, {"portable", "sse41"}};
  fastest = 0;
  for (const TForm& form : forms) {
    TCpuFeatures offered = CpuFeatures();
    std::string error;
    HideCpuFeatures(offered, form.Mask, error);
    SelectDigestForms(offered, fcFirstRuns);
    if (std::string_view(Blake3DigestBackend().ActiveForm) != form.Name) continue;
    const double speed = StreamSpeed(128 << 20);
    fastest = std::max(fastest, speed);
    std::printf("%-10s %10.0f\n", form.Name, speed);
  }
  SelectDigestForms(OfferedCpuFeatures(), fcFastest);
}

// A file written and on disk, so that no write-back of its pages runs
// under the figures.
void WriteSettledFile(const std::string& path, std::size_t size, std::uint64_t seed) {
  WritePseudoRandomFile(path, size, seed);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::fdatasync(fd);
    ::close(fd);
  }
}

struct TQuiet final : TEventPump {
  void PumpEvents() override {}
};

// Ours on `path`: in parts on the pool, or in order on this thread.
TCost OurDigest(const std::string& path, bool inParts, const TPartShape& shape, std::string& text) {
  TQuiet quiet;
  TReadableFile file;
  if (TestFileKeepingOpen(quiet, AT_FDCWD, path.c_str(), -1, file).Code != ncNone) return {};
  static const TReadBuffer buffer(ReadChunkSize);
  const TReadSteps steps{[] { return true; }, [](std::int64_t) {}};
  return CostOf([&] {
    const TFileDigest digest = inParts ? ReadFileDigestInParts(file, SharedPartPool(), buffer, steps, shape)
                                       : ReadFileDigest(file, daBLAKE3, buffer, steps);
    text = digest.End == reDigested ? digest.Text : "not digested";
  });
}

// b3sum's digest of `path`, in our upper-case hexadecimal; empty when it did not run.
std::string B3sumDigest(const std::string& path) {
  FILE* pipe = ::popen(("b3sum --no-names '" + path + "'").c_str(), "r");
  if (pipe == nullptr) return {};
  char line[80] = {};
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  ::pclose(pipe);
  std::string text = read ? std::string(line, 64) : std::string();
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

struct TSeries {
  const char* Name;
  std::vector<double> Wall{}, User{}, Sys{};
  void Add(const TCost& c) {
    Wall.push_back(c.Wall);
    User.push_back(c.User);
    Sys.push_back(c.Sys);
  }
};

void PrintRow(const TSeries& s, double bytes, double reference) {
  const double wall = Median(s.Wall);
  std::printf("%-26s %8.3f %8.3f %8.3f %9.0f %7.2f\n", s.Name, wall, Median(s.User), Median(s.Sys), bytes / wall / 1e6,
              wall / reference);
}

void LargeFile(const std::string& folder, double scale, double oneCore) {
  const auto bytes = static_cast<std::size_t>(scale * (1 << 30));
  const std::string path = folder + "/large.bin";
  WriteSettledFile(path, bytes, 0x9E3779B97F4A7C15);
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int rounds = std::max(3, static_cast<int>(7 * scale));
  TSeries parts{"veltrane, in parts", {}, {}, {}}, order{"veltrane, in order", {}, {}, {}};
  TSeries mapped{"b3sum", {}, {}, {}}, read{"b3sum --no-mmap", {}, {}, {}};
  std::string text, inOrder;
  OurDigest(path, true, DefaultPartShape, text);  // warms the page cache and the pool
  OurDigest(path, false, DefaultPartShape, inOrder);
  const std::string peer = B3sumDigest(path);
  for (int round = 0; round < rounds; ++round) {
    parts.Add(OurDigest(path, true, DefaultPartShape, text));
    mapped.Add(TimedCommand({"b3sum", path}));
    read.Add(TimedCommand({"b3sum", "--no-mmap", path}));
    order.Add(OurDigest(path, false, DefaultPartShape, text));
  }
  std::printf(
      "\n%.0f MiB file, page cache warm, %d cores (median of %d rounds in turns; ratio = wall / b3sum's)\n"
      "%-26s %8s %8s %8s %9s %7s\n",
      static_cast<double>(bytes) / (1 << 20), cores, rounds, "", "wall s", "user s", "sys s", "MB/s", "ratio");
  const double reference = Median(mapped.Wall);
  for (const TSeries* s : {&parts, &mapped, &read, &order}) PrintRow(*s, static_cast<double>(bytes), reference);
  const double ideal = oneCore * cores;
  std::printf(
      "one core's speed in memory x %d cores: %.0f MB/s; in parts reaches %.2f of it by the wall clock (goal: 0.91\n"
      "or more), and its processor time is %.2f of one core's for the same bytes\n",
      cores, ideal, static_cast<double>(bytes) / Median(parts.Wall) / 1e6 / ideal,
      (Median(parts.User) + Median(parts.Sys)) / (static_cast<double>(bytes) / oneCore / 1e6));
  if (mapped.Wall.front() >= 1e9) std::printf("(b3sum did not run: is it installed?)\n");
  std::printf("digest in parts %s in order, %s b3sum's\n", text == inOrder ? "equals" : "DIFFERS FROM",
              text == peer ? "equals" : "DIFFERS FROM");
  std::filesystem::remove(path);
}

// Where parts begin to pay: files of 1 to 64 MiB, in parts of 1 MiB against
// in order, warm.
void Threshold(const std::string& folder) {
  std::printf("\nin parts of 1 MiB against in order, warm, median of 15 rounds in turns\n%-8s %10s %10s %7s\n", "MiB",
              "parts ms", "order ms", "ratio");
  for (std::size_t mib : {1, 2, 4, 8, 16, 32, 64}) {
    const std::string path = folder + "/t" + std::to_string(mib) + ".bin";
    WriteSettledFile(path, mib << 20, mib + 1);
    const TPartShape shape{1 << 20, 0};
    std::vector<double> parts, order;
    std::string text;
    OurDigest(path, true, shape, text);
    std::string inOrder;
    for (int round = 0; round < 15; ++round) {
      parts.push_back(OurDigest(path, true, shape, text).Wall);
      order.push_back(OurDigest(path, false, shape, inOrder).Wall);
    }
    if (text != inOrder) std::printf("(digests differ: %s in parts, %s in order)\n", text.c_str(), inOrder.c_str());
    std::printf("%-8zu %10.2f %10.2f %7.2f\n", mib, 1e3 * Median(parts), 1e3 * Median(order),
                Median(parts) / Median(order));
    std::filesystem::remove(path);
  }
}

}  // namespace

int main() {
  const double scale = Scale();
  std::string folder = "/tmp/veltrane-blake3-bench-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) return 1;
  double oneCore = 0;
  PrintFormSpeeds(oneCore);
  std::printf("form in use: %s\n", Blake3DigestBackend().ActiveForm);
  LargeFile(folder, scale, oneCore);
  Threshold(folder);
  std::filesystem::remove_all(folder);
  return 0;
}
