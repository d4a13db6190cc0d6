// CRC-32 for .sfv lists: ours (ISA-L's folding code) against zlib's crc32_z,
// the other library the choice was between, and librhash's, on the same
// 512 KiB buffers. Bytes per second of each; the repetitions run interleaved.
#include <benchmark/benchmark.h>
#include <rhash.h>
#include <zlib.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "digest/digest_stream.h"

namespace {

constexpr std::size_t BufferSize = 512 * 1024;

// A CRC's speed does not depend on the bytes it is fed.
const std::vector<std::uint8_t>& Buffer() {
  static const std::vector<std::uint8_t> buffer = [] {
    std::vector<std::uint8_t> b(BufferSize);
    std::iota(b.begin(), b.end(), std::uint8_t{0});
    return b;
  }();
  return buffer;
}

void Ours(benchmark::State& state) {
  TDigestStream stream(daCRC32);
  for (auto _ : state) stream.Update(Buffer().data(), BufferSize);
  benchmark::DoNotOptimize(stream.Finish());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BufferSize));
}

void Zlib(benchmark::State& state) {
  uLong crc = crc32_z(0, Z_NULL, 0);
  for (auto _ : state) crc = crc32_z(crc, Buffer().data(), BufferSize);
  benchmark::DoNotOptimize(crc);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BufferSize));
}

void RHash(benchmark::State& state) {
  rhash_library_init();
  rhash ctx = rhash_init(RHASH_CRC32);
  for (auto _ : state) rhash_update(ctx, Buffer().data(), BufferSize);
  unsigned char out[4];
  rhash_final(ctx, out);
  rhash_free(ctx);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BufferSize));
}

BENCHMARK(Ours)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Zlib)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RHash)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
