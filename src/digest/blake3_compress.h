#pragma once
// BLAKE3's compression function and the forms that run it over many inputs
// at once: chunks side by side in the lanes of a vector register, and the
// parent nodes above them the same way.

#include <cstddef>
#include <cstdint>

#include "cpu.h"

namespace blake3 {

// The initial chaining value: SHA-256's.
inline constexpr std::uint32_t Iv[8] = {0x6A09E667, 0xBB67AE85, 0x3C6EF372, 0xA54FF53A,
                                        0x510E527F, 0x9B05688C, 0x1F83D9AB, 0x5BE0CD19};

// Domain flags of a compression.
inline constexpr std::uint32_t ChunkStart = 1;
inline constexpr std::uint32_t ChunkEnd = 2;
inline constexpr std::uint32_t Parent = 4;
inline constexpr std::uint32_t Root = 8;

inline constexpr int Rounds = 7;
inline constexpr int BlocksPerChunk = 16;

// Which message word each round's position takes: round 0 in order, each
// later one the permutation (2, 6, 3, 10, 7, 0, 4, 13, 1, 11, 12, 5, 9, 14, 15, 8)
// applied to the one before.
struct TSchedule {
  std::uint8_t Word[Rounds][16];
};
constexpr TSchedule MakeSchedule() {
  constexpr std::uint8_t Permutation[16] = {2, 6, 3, 10, 7, 0, 4, 13, 1, 11, 12, 5, 9, 14, 15, 8};
  TSchedule s{};
  for (int i = 0; i < 16; ++i) s.Word[0][i] = static_cast<std::uint8_t>(i);
  for (int r = 1; r < Rounds; ++r)
    for (int i = 0; i < 16; ++i) s.Word[r][i] = s.Word[r - 1][Permutation[i]];
  return s;
}
inline constexpr TSchedule Schedule = MakeSchedule();

// One compression: the first eight words of its output, the next chaining value.
void Compress(std::uint32_t (&cv)[8], const std::uint8_t* block, std::uint64_t counter, std::uint32_t blockLength,
              std::uint32_t flags);

}  // namespace blake3

// The many-input forms. Chunks: `count` whole chunks lying one after
// another, chunk i counted as firstChunk + i, each to its chaining value.
// Parents: `count` parent nodes, each 64 bytes holding its children's
// chaining values, to theirs; `cvs` may be `pairs` itself.
struct TBlake3Code {
  void (*Chunks)(const std::uint8_t* chunks, std::size_t count, std::uint64_t firstChunk, std::uint8_t* cvs);
  void (*Parents)(const std::uint8_t* pairs, std::size_t count, std::uint8_t* cvs);
  bool operator==(const TBlake3Code&) const = default;
};

void Blake3ChunksPortable(const std::uint8_t* chunks, std::size_t count, std::uint64_t firstChunk, std::uint8_t* cvs);
void Blake3ParentsPortable(const std::uint8_t* pairs, std::size_t count, std::uint8_t* cvs);
// Present only when the build has CPU-specific code: 4, 8 and 16 inputs at once.
void Blake3ChunksSse41(const std::uint8_t* chunks, std::size_t count, std::uint64_t firstChunk, std::uint8_t* cvs);
void Blake3ParentsSse41(const std::uint8_t* pairs, std::size_t count, std::uint8_t* cvs);
void Blake3ChunksAvx2(const std::uint8_t* chunks, std::size_t count, std::uint64_t firstChunk, std::uint8_t* cvs);
void Blake3ParentsAvx2(const std::uint8_t* pairs, std::size_t count, std::uint8_t* cvs);
void Blake3ChunksAvx512(const std::uint8_t* chunks, std::size_t count, std::uint64_t firstChunk, std::uint8_t* cvs);
void Blake3ParentsAvx512(const std::uint8_t* pairs, std::size_t count, std::uint8_t* cvs);
