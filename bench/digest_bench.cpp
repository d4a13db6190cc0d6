// Throughput of every digest against OpenSSL's libcrypto on the same 512 KiB
// buffers, in one process, then the ratio ours / peer per algorithm.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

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

struct TPair {
  std::string Name;
  TDigestAlgo Algo;       // 255: Keccak-256
  const char* PeerName;   // libcrypto's nearest equal; SHA3-256 shares Keccak's permutation and rate
};

const TPair Pairs[] = {
    {"MD5", daMD5, "MD5"},           {"SHA-1", daSHA1, "SHA1"},         {"SHA-256", daSHA256, "SHA256"},
    {"SHA-512", daSHA512, "SHA512"}, {"RIPEMD-160", daRIPEMD160, "RIPEMD160"},
    {"Whirlpool", daWhirlpool, "whirlpool"}, {"Keccak-256", 255, "SHA3-256"},
};

void Ours(benchmark::State& state, TDigestAlgo algo, bool native) {
  SelectDigestBackends(native);
  TDigestStream stream(algo);
  for (auto _ : state) {
    stream.Update(Buffer().data(), BufferSize);
    benchmark::DoNotOptimize(stream);
  }
  benchmark::DoNotOptimize(stream.Finish());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BufferSize));
  SelectDigestBackends(true);
}

void Peer(benchmark::State& state, const char* name) {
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

// Keeps each run's throughput for the ratio table printed at the end.
class TCollectingReporter final : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> BytesPerSecond;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      auto it = r.counters.find("bytes_per_second");
      if (it != r.counters.end()) BytesPerSecond[r.run_name.function_name] = it->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  OSSL_PROVIDER_load(nullptr, "legacy");
  OSSL_PROVIDER_load(nullptr, "default");
  const bool hasNative = SelectDigestBackends(true);
  for (const TPair& p : Pairs) {
    benchmark::RegisterBenchmark(("ours/" + p.Name).c_str(), Ours, p.Algo, true)->MinTime(0.5);
    if (hasNative) benchmark::RegisterBenchmark(("portable/" + p.Name).c_str(), Ours, p.Algo, false)->MinTime(0.5);
    benchmark::RegisterBenchmark(("openssl/" + p.Name).c_str(), Peer, p.PeerName)->MinTime(0.5);
  }
  benchmark::Initialize(&argc, argv);
  TCollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n%-12s %12s %12s %12s %8s\n", "digest", "ours MB/s", "portable", "openssl MB/s", "ratio");
  for (const TPair& p : Pairs) {
    const double ours = reporter.BytesPerSecond["ours/" + p.Name] / 1e6;
    const double portable = reporter.BytesPerSecond["portable/" + p.Name] / 1e6;
    const double peer = reporter.BytesPerSecond["openssl/" + p.Name] / 1e6;
    if (ours <= 0 || peer <= 0) continue;
    std::printf("%-12s %12.0f %12.0f %12.0f %8.2f\n", p.Name.c_str(), ours, portable, peer, ours / peer);
  }
  return 0;
}
