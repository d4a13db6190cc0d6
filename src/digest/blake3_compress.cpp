// BLAKE3's compression function, one input at a time, for any processor.
#include "blake3_compress.h"

#include <bit>
#include <cstring>

#include "backend.h"
#include "bytes.h"

namespace blake3 {

namespace {

inline void G(std::uint32_t (&v)[16], int a, int b, int c, int d, std::uint32_t x, std::uint32_t y) {
  v[a] += v[b] + x;
  v[d] = std::rotr(v[d] ^ v[a], 16);
  v[c] += v[d];
  v[b] = std::rotr(v[b] ^ v[c], 12);
  v[a] += v[b] + y;
  v[d] = std::rotr(v[d] ^ v[a], 8);
  v[c] += v[d];
  v[b] = std::rotr(v[b] ^ v[c], 7);
}

}  // namespace

void Compress(std::uint32_t (&cv)[8], const std::uint8_t* block, std::uint64_t counter, std::uint32_t blockLength,
              std::uint32_t flags) {
  std::uint32_t m[16];
  for (int i = 0; i < 16; ++i) m[i] = LoadLE32(block + 4 * i);
  std::uint32_t v[16] = {cv[0],
                         cv[1],
                         cv[2],
                         cv[3],
                         cv[4],
                         cv[5],
                         cv[6],
                         cv[7],
                         Iv[0],
                         Iv[1],
                         Iv[2],
                         Iv[3],
                         static_cast<std::uint32_t>(counter),
                         static_cast<std::uint32_t>(counter >> 32),
                         blockLength,
                         flags};
  for (const auto& w : Schedule.Word) {
    G(v, 0, 4, 8, 12, m[w[0]], m[w[1]]);
    G(v, 1, 5, 9, 13, m[w[2]], m[w[3]]);
    G(v, 2, 6, 10, 14, m[w[4]], m[w[5]]);
    G(v, 3, 7, 11, 15, m[w[6]], m[w[7]]);
    G(v, 0, 5, 10, 15, m[w[8]], m[w[9]]);
    G(v, 1, 6, 11, 12, m[w[10]], m[w[11]]);
    G(v, 2, 7, 8, 13, m[w[12]], m[w[13]]);
    G(v, 3, 4, 9, 14, m[w[14]], m[w[15]]);
  }
  for (int i = 0; i < 8; ++i) cv[i] = v[i] ^ v[i + 8];
}

}  // namespace blake3

namespace {

void StoreCv(std::uint8_t* out, const std::uint32_t (&cv)[8]) {
  for (int i = 0; i < 8; ++i) StoreLE32(out + 4 * i, cv[i]);
}

}  // namespace

void Blake3ChunksPortable(const std::uint8_t* chunks, std::size_t count, std::uint64_t firstChunk, std::uint8_t* cvs) {
  for (std::size_t i = 0; i < count; ++i, chunks += 1024, cvs += 32) {
    std::uint32_t cv[8];
    std::memcpy(cv, blake3::Iv, sizeof cv);
    for (int b = 0; b < blake3::BlocksPerChunk; ++b) {
      const std::uint32_t flags =
          (b == 0 ? blake3::ChunkStart : 0) | (b == blake3::BlocksPerChunk - 1 ? blake3::ChunkEnd : 0);
      blake3::Compress(cv, chunks + 64 * b, firstChunk + i, 64, flags);
    }
    StoreCv(cvs, cv);
  }
}

// Parent i's output lands below its own input and past every earlier one, so
// the pairs may be overwritten in place.
void Blake3ParentsPortable(const std::uint8_t* pairs, std::size_t count, std::uint8_t* cvs) {
  for (std::size_t i = 0; i < count; ++i, pairs += 64, cvs += 32) {
    std::uint32_t cv[8];
    std::memcpy(cv, blake3::Iv, sizeof cv);
    blake3::Compress(cv, pairs, 0, 64, blake3::Parent);
    StoreCv(cvs, cv);
  }
}

namespace {

#if VELTRANE_NATIVE_DIGESTS
bool CpuRunsAvx512(const TCpuFeatures& cpu) { return cpu.Avx512; }
bool CpuRunsAvx2(const TCpuFeatures& cpu) { return cpu.Avx2; }
bool CpuRunsSse41(const TCpuFeatures& cpu) { return cpu.Sse41; }
#endif

constexpr TBlake3Form Forms[] = {
#if VELTRANE_NATIVE_DIGESTS
    {"AVX-512", {Blake3ChunksAvx512, Blake3ParentsAvx512}, CpuRunsAvx512},
    {"AVX2", {Blake3ChunksAvx2, Blake3ParentsAvx2}, CpuRunsAvx2},
    {"SSE4.1", {Blake3ChunksSse41, Blake3ParentsSse41}, CpuRunsSse41},
#endif
    {"portable", {Blake3ChunksPortable, Blake3ParentsPortable}, nullptr},
};

}  // namespace

// Constant-initialised and portable until start-up chooses.
TBlake3Backend Blake3Backend{"BLAKE3", Forms, {Blake3ChunksPortable, Blake3ParentsPortable}, "portable"};
