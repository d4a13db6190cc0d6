// Throughput of every digest against OpenSSL's libcrypto and librhash on the
// same 512 KiB buffers, in one process, then the ratio of ours to the faster peer.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <rhash.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "backend.h"
#include "digest/digest_stream.h"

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
  std::string Name;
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

void Ours(benchmark::State& state, TDigestAlgo algo, bool native) {
  SelectDigestForms(native ? OfferedCpuFeatures() : TCpuFeatures{}, fcFastest);
  TDigestStream stream(algo);
  for (auto _ : state) {
    stream.Update(Buffer().data(), BufferSize);
    benchmark::DoNotOptimize(stream);
  }
  benchmark::DoNotOptimize(stream.Finish());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BufferSize));
  SelectDigestForms(OfferedCpuFeatures(), fcFastest);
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

// Keeps each variant's best repetition for the ratio table printed at the end.
// Repetitions run interleaved in random order, and the best one is the figure
// least disturbed by whatever else the machine was doing.
class TCollectingReporter final : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> BytesPerSecond;
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> medians;
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") medians.push_back(r);
      auto it = r.counters.find("bytes_per_second");
      if (r.run_type != Run::RT_Iteration || it == r.counters.end()) continue;
      double& best = BytesPerSecond[r.run_name.function_name];
      best = std::max(best, static_cast<double>(it->second));
    }
    // The console shows one line per variant; the table at the end has the best.
    if (!medians.empty()) ConsoleReporter::ReportRuns(medians);
  }
};

}  // namespace

int main(int argc, char** argv) {
  OSSL_PROVIDER_load(nullptr, "legacy");
  OSSL_PROVIDER_load(nullptr, "default");
  rhash_library_init();
  const bool hasNative = SelectDigestForms(OfferedCpuFeatures(), fcFastest);
  for (const TPair& p : Pairs) {
    benchmark::RegisterBenchmark(("ours/" + p.Name).c_str(), Ours, p.Algo, true);
    if (hasNative) benchmark::RegisterBenchmark(("portable/" + p.Name).c_str(), Ours, p.Algo, false);
    benchmark::RegisterBenchmark(("openssl/" + p.Name).c_str(), OpenSsl, p.OpenSsl);
    benchmark::RegisterBenchmark(("rhash/" + p.Name).c_str(), RHash, p.RHash);
  }
  // Defaults that command-line flags may still override.
  std::vector<char*> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=5";
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  char minTime[] = "--benchmark_min_time=0.2";
  args.insert(args.begin() + 1, {repetitions, interleave, minTime});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  TCollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nMB/s, best of the repetitions; ratio = ours / the faster peer\n");
  std::printf("%-12s %8s %9s %8s %8s %7s\n", "digest", "ours", "portable", "openssl", "rhash", "ratio");
  for (const TPair& p : Pairs) {
    auto figure = [&](const char* variant) { return reporter.BytesPerSecond[variant + p.Name] / 1e6; };
    const double ours = figure("ours/");
    const double peer = std::max(figure("openssl/"), figure("rhash/"));
    if (ours <= 0 || peer <= 0) continue;
    std::printf("%-12s %8.0f %9.0f %8.0f %8.0f %7.2f\n", p.Name.c_str(), ours, figure("portable/"), figure("openssl/"),
                figure("rhash/"), ours / peer);
  }
  return 0;
}
