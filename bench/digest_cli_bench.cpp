// `veltrane-cli digest` against `openssl dgst`, `rhash` and coreutils' sums
// on one file of 256 MiB in the page cache, whole processes, for each of the
// seven digests at every tier of processor features this machine can stand
// in for (cpu_tiers.h). A digest's commands run in turn, round after round,
// after one warming round; each figure is the median of its rounds, user and
// system time apart, and the ratio is the median of the rounds' own ratios of
// our processor time to the fastest peer's, so that load that comes and goes
// on a shared machine weighs on both sides of a ratio alike.
//
// usage: digest_cli_bench [ROUNDS [FILE]]; without FILE, a file of
// pseudo-random bytes is made under /tmp and removed afterwards.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench_files.h"
#include "cpu_tiers.h"
#include "timed_command.h"

namespace {

constexpr std::size_t FileBytes = std::size_t{256} << 20;
constexpr int DefaultRounds = 5;

// openssl dgst and rhash have no Keccak-256; their SHA3-256 shares its
// permutation and rate and differs only in the padding, so it stands in as a
// measure of speed, not as the same digest. coreutils has four of the seven.
struct TDigestCommands {
  const char* Ours;       // veltrane-cli's name
  const char* OpenSsl;    // openssl dgst's option
  const char* RHash;      // rhash's option
  const char* Coreutils;  // the coreutils program, or nullptr
};

constexpr TDigestCommands Digests[] = {
    {"MD5", "-md5", "--md5", "md5sum"},
    {"SHA-1", "-sha1", "--sha1", "sha1sum"},
    {"SHA-256", "-sha256", "--sha256", "sha256sum"},
    {"SHA-512", "-sha512", "--sha512", "sha512sum"},
    {"RipeMD160", "-ripemd160", "--ripemd160", nullptr},
    {"Whirlpool", "-whirlpool", "--whirlpool", nullptr},
    {"Keccak256", "-sha3-256", "--sha3-256", nullptr},
};

using TCommand = std::vector<std::string>;

// Ours first, then the peers that have the digest.
std::vector<TCommand> CommandsOf(const TDigestCommands& d, const std::string& cli, const std::string& file) {
  std::vector<TCommand> commands = {
      {cli, "digest", "-a", d.Ours, file},
      // OpenSSL 3 keeps RIPEMD-160 and Whirlpool in its legacy provider.
      {"openssl", "dgst", "-provider", "default", "-provider", "legacy", d.OpenSsl, file},
      {"rhash", d.RHash, file},
  };
  if (d.Coreutils != nullptr) commands.push_back({d.Coreutils, file});
  return commands;
}

struct TFigures {
  std::vector<double> User, System, Cpu;
  bool Failed = false;

  void Add(const TCost& cost) {
    Failed |= cost.Failed();
    User.push_back(cost.User);
    System.push_back(cost.Sys);
    Cpu.push_back(cost.Cpu);
  }
};

void PrintCell(const std::optional<TFigures>& f) {
  if (!f)
    std::printf(" %13s", "-");
  else if (f->Failed)
    std::printf(" %13s", "failed");
  else
    std::printf(" %6.3f %6.3f", Median(f->User), Median(f->System));
}

// One line of the table: the digest's commands, `rounds` times in turn.
bool MeasureDigest(const TDigestCommands& d, const std::string& cli, const std::string& file, int rounds) {
  const std::vector<TCommand> commands = CommandsOf(d, cli, file);
  for (const TCommand& c : commands) TimedCommand(c);
  std::vector<TFigures> figures(commands.size());
  std::vector<double> ratios;
  for (int round = 0; round < rounds; ++round) {
    double fastestPeer = 1e9, ours = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      const TCost cost = TimedCommand(commands[i]);
      figures[i].Add(cost);
      if (i == 0)
        ours = cost.Cpu;
      else
        fastestPeer = std::min(fastestPeer, cost.Cpu);
    }
    ratios.push_back(ours / fastestPeer);
  }
  std::printf("%-10s", d.Ours);
  for (std::size_t i = 0; i < 4; ++i) PrintCell(i < figures.size() ? std::optional(figures[i]) : std::nullopt);
  const bool ok = std::none_of(figures.begin(), figures.end(), [](const TFigures& f) { return f.Failed; });
  if (ok)
    std::printf(" %6.2f\n", Median(ratios));
  else
    std::printf(" %6s\n", "-");
  std::fflush(stdout);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cli = VELTRANE_CLI;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultRounds;
  std::string file = argc > 2 ? argv[2] : "";
  std::string scratch;
  if (file.empty()) {
    std::string pattern = "/tmp/veltrane-digest-cli-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      return 1;
    }
    scratch = pattern;
    file = scratch + "/file.bin";
    WritePseudoRandomFile(file, FileBytes, 0x2545F4914F6CDD1Du);
  }
  std::printf(
      "veltrane-cli digest against openssl dgst, rhash and coreutils on %s (%.0f MiB, page cache warm);\n"
      "processor seconds, user and system, medians of %d rounds run in turn after one warming round;\n"
      "ratio = ours / the fastest peer (user + system), the median of the rounds' ratios;\n"
      "Keccak256 is set against the peers' SHA3-256 (same permutation and rate, other padding) for speed only\n",
      file.c_str(), std::filesystem::file_size(file) / 1048576.0, rounds);
  bool ok = true;
  for (const TCpuTier& tier : TiersOfThisProcessor()) {
    EnterTier(tier);
    PrintTierHeading(tier);
    std::printf("%-10s %13s %13s %13s %13s %6s\n", "", "ours", "openssl", "rhash", "coreutils", "");
    std::printf("%-10s", "digest");
    for (int i = 0; i < 4; ++i) std::printf(" %6s %6s", "user", "sys");
    std::printf(" %6s\n", "ratio");
    for (const TDigestCommands& d : Digests) ok &= MeasureDigest(d, cli, file, rounds);
  }
  if (!scratch.empty()) std::filesystem::remove_all(scratch);
  return ok ? 0 : 1;
}
