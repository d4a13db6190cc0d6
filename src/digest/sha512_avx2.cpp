// SHA-512 compression for processors with AVX2 and BMI2 but without AVX-512.
//
// The steps are the portable ones, compiled with BMI2 for its three-operand
// rotations. The message schedule is worked out for two blocks at once, one
// per 128-bit half of a YMM register, two words per half and operation; a
// pair of new words never depends on itself, since sigma1 reaches back two
// words. AVX2 has no 64-bit vector rotation, so each is two shifts and an OR.
// The schedule of the next two blocks is built between the steps of the
// current two, a pair of words every four steps, where the vector units would
// otherwise sit idle.
#include <immintrin.h>

#include <cstddef>
#include <cstring>

#include "sha512_round.h"
#include "sha_vector.h"

namespace {

constexpr std::size_t Lanes = 2;

// K + W of two blocks: entry p holds words 2p and 2p + 1 of the first block, then of the second.
using TLaneWords = __m256i[40];

inline __m256i Ror(__m256i x, int n) { return _mm256_or_si256(_mm256_srli_epi64(x, n), _mm256_slli_epi64(x, 64 - n)); }

inline __m256i SmallSigma0(__m256i x) {
  return _mm256_xor_si256(_mm256_xor_si256(Ror(x, 1), Ror(x, 8)), _mm256_srli_epi64(x, 7));
}
inline __m256i SmallSigma1(__m256i x) {
  return _mm256_xor_si256(_mm256_xor_si256(Ror(x, 19), Ror(x, 61)), _mm256_srli_epi64(x, 6));
}
inline __m256i KPair(int pair) {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sha512::K + 2 * pair)));
}

// The schedule of two blocks, a pair of words per half at a time.
struct TLaneSchedule final {
  __m256i X[8];  // the last sixteen words of each block, as eight pairs
  __m256i* Out;

  // Words 0-15: the blocks' own, read big-endian. The two block pointers are
  // the same when one block remains; the second half's words then go unused.
  void Begin(const std::uint8_t* const (&block)[Lanes], TLaneWords& out) {
    const __m256i swap =
        _mm256_broadcastsi128_si256(_mm_set_epi8(8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7));
    Out = out;
    for (int p = 0; p < 8; ++p) {
      const __m256i v = _mm256_inserti128_si256(
          _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block[0] + 16 * p))),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(block[1] + 16 * p)), 1);
      X[p] = _mm256_shuffle_epi8(v, swap);
      Out[p] = _mm256_add_epi64(X[p], KPair(p));
    }
  }

  // Pair p (8 to 39). Its slot p % 8 is passed apart so that it stays a
  // constant after unrolling and X stays in registers.
  void Next(int slot, int p) {
    const __m256i w16 = X[slot], w14 = X[(slot + 1) % 8], w8 = X[(slot + 4) % 8], w6 = X[(slot + 5) % 8],
                  w2 = X[(slot + 7) % 8];
    X[slot] = _mm256_add_epi64(_mm256_add_epi64(w16, SmallSigma0(_mm256_alignr_epi8(w14, w16, 8))),
                               _mm256_add_epi64(_mm256_alignr_epi8(w6, w8, 8), SmallSigma1(w2)));
    Out[p] = _mm256_add_epi64(X[slot], KPair(p));
  }

  void Finish() {
    for (int p = 8; p < 40; ++p) Next(p % 8, p);
  }
};

// The 80 steps of half `lane`, and beside the first eight of its ten passes
// two pairs each of the schedule being built, from pair First (a multiple of
// 8) on. Inlined, so that every index is a constant and the schedule stays in registers.
template <bool Interleave, int First>
[[gnu::always_inline]] inline void Steps(std::uint64_t (&h0)[8], const TLaneWords& words, std::size_t lane,
                                         TLaneSchedule& next) {
  const auto* kw = reinterpret_cast<const std::uint64_t*>(words) + 2 * lane;
  std::uint64_t a = h0[0], b = h0[1], c = h0[2], d = h0[3], e = h0[4], f = h0[5], g = h0[6], h = h0[7];
  std::uint64_t bc = b ^ c;
#pragma GCC unroll 10
  for (int pass = 0; pass < 10; ++pass) {
    if (Interleave && pass < 8) {
      next.Next((2 * pass) % 8, First + 2 * pass);
      next.Next((2 * pass + 1) % 8, First + 2 * pass + 1);
    }
    // Steps 8 * pass + i: pair 4 * pass + i / 2, word i % 2 of this half.
    const std::uint64_t* at = kw + 4 * pass * 4;
    sha512::EightSteps(a, b, c, d, e, f, g, h, bc, [at](int i) { return at[(i / 2) * 4 + i % 2]; });
  }
  sha512::AddWorkingWords(h0, a, b, c, d, e, f, g, h);
}

void PickBlocks(const std::uint8_t* blocks, std::size_t n, const std::uint8_t* (&block)[Lanes]) {
  block[0] = blocks;
  block[1] = n > 1 ? blocks + 128 : blocks;
}

}  // namespace

void Sha512CompressAvx2(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  if (count == 0) return;
  // State is a little-endian array of 64-bit words, which is x86's own order.
  std::uint64_t h0[8];
  std::memcpy(h0, state, sizeof h0);
  TLaneWords words[2];
  int current = 0;
  TLaneSchedule schedule;
  const std::uint8_t* block[Lanes];
  PickBlocks(blocks, count, block);
  schedule.Begin(block, words[current]);
  schedule.Finish();
  for (; count > Lanes; count -= Lanes, blocks += Lanes * 128) {
    PickBlocks(blocks + Lanes * 128, count - Lanes, block);
    schedule.Begin(block, words[current ^ 1]);
    Steps<true, 8>(h0, words[current], 0, schedule);
    Steps<true, 24>(h0, words[current], 1, schedule);
    current ^= 1;
  }
  for (std::size_t lane = 0; lane < count; ++lane) Steps<false, 0>(h0, words[current], lane, schedule);
  std::memcpy(state, h0, sizeof h0);
}
