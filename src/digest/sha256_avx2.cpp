// SHA-256 compression for processors with AVX2 and BMI2 but no SHA extensions.
//
// The steps are the portable ones, compiled with BMI2 for its three-operand
// rotations. The message schedule is worked out for two blocks at once, one
// per 128-bit half of a YMM register, four words per half and operation.
// AVX2 has no 32-bit vector rotation, so each is two shifts and an OR; and
// in a quad of new words the last two depend on the first two through
// sigma1, so sigma1 runs twice, on two words each time, with every word
// doubled into a 64-bit lane where one 64-bit shift is a 32-bit rotation.
// The schedule of the next two blocks is built between the steps of the
// current two, where the vector units would otherwise sit idle.
#include <immintrin.h>

#include <cstddef>

#include "sha256_constants.h"
#include "sha256_round.h"
#include "sha_avx2.h"

namespace {

constexpr std::size_t Lanes = 2;

// K + W of two blocks: entry q holds words 4q..4q+3 of the first block, then of the second.
using TLaneWords = __m256i[16];

inline __m256i Ror(__m256i x, int n) { return _mm256_or_si256(_mm256_srli_epi32(x, n), _mm256_slli_epi32(x, 32 - n)); }

inline __m256i SmallSigma0(__m256i x) {
  return _mm256_xor_si256(_mm256_xor_si256(Ror(x, 7), Ror(x, 18)), _mm256_srli_epi32(x, 3));
}

// sigma1 of the words doubled as (w, w) into 64-bit lanes; the result sits in
// the low word of each lane.
inline __m256i SmallSigma1Doubled(__m256i xx) {
  return _mm256_xor_si256(_mm256_xor_si256(_mm256_srli_epi64(xx, 17), _mm256_srli_epi64(xx, 19)),
                          _mm256_srli_epi32(xx, 10));
}

inline __m256i KQuad(int q) {
  return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(Sha256K + 4 * q)));
}

// The schedule of two blocks, a quad of words per half at a time.
struct TLaneSchedule final {
  __m256i X[4];  // the last sixteen words of each block, as four quads
  __m256i* Out;

  // Words 0-15: the blocks' own, read big-endian. The two block pointers are
  // the same when one block remains; the second half's words then go unused.
  void Begin(const std::uint8_t* const (&block)[Lanes], TLaneWords& out) {
    const __m256i swap =
        _mm256_broadcastsi128_si256(_mm_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3));
    Out = out;
    for (int q = 0; q < 4; ++q) {
      const __m256i v = _mm256_inserti128_si256(
          _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block[0] + 16 * q))),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(block[1] + 16 * q)), 1);
      X[q] = _mm256_shuffle_epi8(v, swap);
      Out[q] = _mm256_add_epi32(X[q], KQuad(q));
    }
  }

  // Quad q (4 to 15). Its slot q % 4 is passed apart so that it stays a
  // constant after unrolling and X stays in registers.
  void Next(int slot, int q) {
    const __m256i w16 = X[slot], w12 = X[(slot + 1) % 4], w8 = X[(slot + 2) % 4], w4 = X[(slot + 3) % 4];
    // Words t-16 + sigma0(t-15) + t-7, for all four new words.
    __m256i w = _mm256_add_epi32(_mm256_add_epi32(w16, SmallSigma0(_mm256_alignr_epi8(w12, w16, 4))),
                                 _mm256_alignr_epi8(w4, w8, 4));
    // Words t and t+1 take sigma1 of t-2 and t-1, the top two of the quad before.
    const __m256i lowTwo = _mm256_shuffle_epi8(SmallSigma1Doubled(_mm256_shuffle_epi32(w4, 0xFA)),
                                               _mm256_broadcastsi128_si256(_mm_set_epi64x(-1, 0x0b0a090803020100)));
    w = _mm256_add_epi32(w, lowTwo);
    // Words t+2 and t+3 take sigma1 of the two just made.
    const __m256i highTwo = _mm256_shuffle_epi8(SmallSigma1Doubled(_mm256_shuffle_epi32(w, 0x50)),
                                                _mm256_broadcastsi128_si256(_mm_set_epi64x(0x0b0a090803020100, -1)));
    X[slot] = _mm256_add_epi32(w, highTwo);
    Out[q] = _mm256_add_epi32(X[slot], KQuad(q));
  }

  void Finish() {
    for (int q = 4; q < 16; ++q) Next(q % 4, q);
  }
};

// The 64 steps of half `lane`, and beside them Quads quads of the schedule
// being built, from quad First (a multiple of 4) on. Inlined, so that every
// index is a constant and the schedule stays in registers.
template <int First, int Quads>
[[gnu::always_inline]] inline void Steps(std::uint32_t (&chain)[8], const TLaneWords& words, std::size_t lane,
                                         TLaneSchedule& next) {
  const auto* kw = reinterpret_cast<const std::uint32_t*>(words) + 4 * lane;
  std::uint32_t a = chain[0], b = chain[1], c = chain[2], d = chain[3];
  std::uint32_t e = chain[4], f = chain[5], g = chain[6], h = chain[7];
  std::uint32_t bc = b ^ c;
#pragma GCC unroll 8
  for (int pass = 0; pass < 8; ++pass) {
    if (pass < Quads) next.Next(pass % 4, First + pass);
    // Steps 8 * pass + i: quad 2 * pass + i / 4, word i % 4 of this half.
    const std::uint32_t* at = kw + 2 * pass * 8;
    sha256::EightSteps(a, b, c, d, e, f, g, h, bc, [at](int i) { return at[(i / 4) * 8 + i % 4]; });
  }
  sha256::AddWorkingWords(chain, a, b, c, d, e, f, g, h);
}

void PickBlocks(const std::uint8_t* blocks, std::size_t n, const std::uint8_t* (&block)[Lanes]) {
  block[0] = blocks;
  block[1] = n > 1 ? blocks + 64 : blocks;
}

}  // namespace

void Sha256CompressAvx2(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  if (count == 0) return;
  std::uint32_t chain[8];
  for (int i = 0; i < 8; ++i) chain[i] = state[i];
  TLaneWords words[2];
  int current = 0;
  TLaneSchedule schedule;
  const std::uint8_t* block[Lanes];
  PickBlocks(blocks, count, block);
  schedule.Begin(block, words[current]);
  schedule.Finish();
  for (; count > Lanes; count -= Lanes, blocks += Lanes * 64) {
    PickBlocks(blocks + Lanes * 64, count - Lanes, block);
    schedule.Begin(block, words[current ^ 1]);
    // The twelve quads left of the next schedule: eight beside the first block's steps, four beside the second's.
    Steps<4, 8>(chain, words[current], 0, schedule);
    Steps<12, 4>(chain, words[current], 1, schedule);
    current ^= 1;
  }
  for (std::size_t lane = 0; lane < count; ++lane) Steps<0, 0>(chain, words[current], lane, schedule);
  for (int i = 0; i < 8; ++i) state[i] = chain[i];
}
