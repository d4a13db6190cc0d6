// BLAKE3's compression function, one input at a time, for any processor.
#include "blake3_compress.h"

#include <bit>
#include <cstring>

#include "backend.h"
#include "blake3_round.h"
#include "bytes.h"

namespace blake3 {

namespace {

// The rounds' operations on plain 32-bit words.
struct TWordOps final {
  static std::uint32_t Add(std::uint32_t a, std::uint32_t b) { return a + b; }
  static std::uint32_t Xor(std::uint32_t a, std::uint32_t b) { return a ^ b; }
  static std::uint32_t Ror16(std::uint32_t x) { return std::rotr(x, 16); }
  static std::uint32_t Ror12(std::uint32_t x) { return std::rotr(x, 12); }
  static std::uint32_t Ror8(std::uint32_t x) { return std::rotr(x, 8); }
  static std::uint32_t Ror7(std::uint32_t x) { return std::rotr(x, 7); }
};

}  // namespace

void Compress(std::uint32_t (&cv)[8], const std::uint8_t* block, std::uint64_t counter, std::uint32_t blockLength,
              std::uint32_t flags) {
  std::uint32_t m[16];
  for (int i = 0; i < 16; ++i) m[i] = LoadLE32(block + 4 * i);
  // The chaining value, the first half of the initial one, the counter, the
  // block's length and its flags.
  std::uint32_t v[16];
  std::memcpy(v, cv, sizeof cv);
  std::memcpy(v + 8, Iv, 4 * sizeof Iv[0]);
  v[12] = static_cast<std::uint32_t>(counter);
  v[13] = static_cast<std::uint32_t>(counter >> 32);
  v[14] = blockLength;
  v[15] = flags;
  Blake3Rounds<TWordOps>(v, m);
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
