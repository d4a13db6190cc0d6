// Throughput of every digest against OpenSSL's libcrypto and librhash on the
// same 512 KiB buffers, at every tier of processor features this machine can
// stand in for: all of them, no AVX-512, no SHA-NI and no AVX-512, SSE4.1
// only. Each tier runs in a child process of its own, started with
// VELTRANE_CPU_MASK for our code and OPENSSL_ia32cap for libcrypto's (both
// read once, at start-up), so the peer is held to the same features. Within a
// tier the variants run interleaved; the table shows the best repetition of
// each and the ratio of ours to the faster peer.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <rhash.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "backend.h"
#include "cpu_tiers.h"
#include "digest/digest_stream.h"

extern char** environ;

namespace {

constexpr std::size_t BufferSize = 512 * 1024;

const std::vector<std::uint8_t>& Buffer() {
  static const std::vector<std::uint8_t> buffer = [] {
    std::vector<std::uint8_t> b(BufferSize);
    std::uint32_t x = 12345;
    for (auto& v : b) v = static_cast<std::uint8_t>((x = x * 1664525 + 1013904223) >> 24);
    return b;
  }();
  return buffer;
}

// For Keccak-256 the peers' nearest equal is SHA3-256: the same permutation and
// rate, only the padding differs.
struct TPair {
  std::string Name;     // as DigestFormsInUse names it
  TDigestAlgo Algo;     // 255: Keccak-256
  const char* OpenSsl;  // libcrypto's name
  unsigned RHash;       // librhash's id
};

const TPair Pairs[] = {
    {"MD5", daMD5, "MD5", RHASH_MD5},
    {"SHA-1", daSHA1, "SHA1", RHASH_SHA1},
    {"SHA-256", daSHA256, "SHA256", RHASH_SHA256},
    {"SHA-512", daSHA512, "SHA512", RHASH_SHA512},
    {"RIPEMD-160", daRIPEMD160, "RIPEMD160", RHASH_RIPEMD160},
    {"Whirlpool", daWhirlpool, "whirlpool", RHASH_WHIRLPOOL},
    {"Keccak-256", 255, "SHA3-256", RHASH_SHA3_256},
};

constexpr const char* TierVariable = "VELTRANE_BENCH_TIER";

// Our digests as the program runs them under the tier's mask: the forms its
// start-up trial chose.
void Ours(benchmark::State& state, TDigestAlgo algo) {
  TDigestStream stream(algo);
  for (auto _ : state) {
    stream.Update(Buffer().data(), BufferSize);
    benchmark::DoNotOptimize(stream);
  }
  benchmark::DoNotOptimize(stream.Finish());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BufferSize));
}

void RHash(benchmark::State& state, unsigned id) {
  rhash ctx = rhash_init(id);
  for (auto _ : state) rhash_update(ctx, Buffer().data(), BufferSize);
  unsigned char out[64];
  rhash_final(ctx, out);
  rhash_free(ctx);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BufferSize));
}

void OpenSsl(benchmark::State& state, const char* name) {
  EVP_MD* md = EVP_MD_fetch(nullptr, name, nullptr);
  if (md == nullptr) {
    state.SkipWithError("libcrypto lacks this digest");
    return;
  }
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(ctx, md, nullptr);
  for (auto _ : state) EVP_DigestUpdate(ctx, Buffer().data(), BufferSize);
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_DigestFinal_ex(ctx, out, &n);
  EVP_MD_CTX_free(ctx);
  EVP_MD_free(md);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BufferSize));
}

// Keeps each variant's best repetition. Repetitions run interleaved in random
// order, and the best one is the figure least disturbed by whatever else the
// machine was doing. The child prints nothing else: its parent prints the table.
class TCollectingReporter final : public benchmark::BenchmarkReporter {
 public:
  std::map<std::string, double> BytesPerSecond;
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      auto it = r.counters.find("bytes_per_second");
      if (r.run_type != Run::RT_Iteration || it == r.counters.end()) continue;
      double& best = BytesPerSecond[r.run_name.function_name];
      best = std::max(best, static_cast<double>(it->second));
    }
  }
};

// One tier, in a child process: one line per digest on standard output,
// "name form ours openssl rhash" in MB/s.
int RunTier(int argc, char** argv) {
  OSSL_PROVIDER_load(nullptr, "legacy");
  OSSL_PROVIDER_load(nullptr, "default");
  rhash_library_init();
  for (const TPair& p : Pairs) {
    benchmark::RegisterBenchmark(("ours/" + p.Name).c_str(), Ours, p.Algo);
    benchmark::RegisterBenchmark(("openssl/" + p.Name).c_str(), OpenSsl, p.OpenSsl);
    benchmark::RegisterBenchmark(("rhash/" + p.Name).c_str(), RHash, p.RHash);
  }
  // Defaults that command-line flags may still override.
  std::vector<char*> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=5";
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  char minTime[] = "--benchmark_min_time=0.1";
  args.insert(args.begin() + 1, {repetitions, interleave, minTime});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  TCollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::map<std::string_view, std::string_view> forms;
  for (const TDigestFormInUse& use : DigestFormsInUse()) forms[use.Digest] = use.Form;
  for (const TPair& p : Pairs) {
    auto figure = [&](const char* variant) { return reporter.BytesPerSecond[variant + p.Name] / 1e6; };
    std::printf("%s %s %.0f %.0f %.0f\n", p.Name.c_str(), std::string(forms[p.Name]).c_str(), figure("ours/"),
                figure("openssl/"), figure("rhash/"));
  }
  return 0;
}

// Runs this program again for `tier` and returns what it printed.
std::string RunChild(const TCpuTier& tier, char** argv) {
  setenv(TierVariable, tier.Name, 1);
  EnterTier(tier);
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char chunk[4096];
  for (ssize_t n; !failed && (n = read(out[0], chunk, sizeof chunk)) > 0;)
    text.append(chunk, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  if (!failed) waitpid(pid, &status, 0);
  return text;
}

// The trial that picks the forms at start-up, timed over a few runs; the best is shown.
double TrialMicroseconds() {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    SelectDigestForms(CpuFeatures(), fcFastest);
    best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv(TierVariable) != nullptr) return RunTier(argc, argv);

  std::printf(
      "digests on 512 KiB buffers, MB/s, best of 5 interleaved repetitions per tier;\n"
      "ratio = ours / the faster peer; the start-up trial that picks our forms took %.0f us\n",
      TrialMicroseconds());
  for (const TCpuTier& tier : TiersOfThisProcessor()) {
    PrintTierHeading(tier);
    std::printf("%-12s %-9s %8s %8s %8s %7s\n", "digest", "form", "ours", "openssl", "rhash", "ratio");
    std::fflush(stdout);
    std::istringstream rows(RunChild(tier, argv));
    std::string name, form;
    double ours = 0, openssl = 0, rhash = 0;
    int read = 0;
    while (rows >> name >> form >> ours >> openssl >> rhash) {
      ++read;
      if (ours <= 0) continue;  // left out by a --benchmark_filter
      const double peer = std::max(openssl, rhash);
      std::printf("%-12s %-9s %8.0f %8.0f %8.0f %7.2f\n", name.c_str(), form.c_str(), ours, openssl, rhash,
                  peer > 0 ? ours / peer : 0.0);
    }
    if (read == 0) {
      std::printf("(the tier's run failed)\n");
      return 1;
    }
  }
  return 0;
}
