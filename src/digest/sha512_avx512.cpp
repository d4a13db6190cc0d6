// SHA-512 compression for processors with AVX-512 (F, VL, BW) and BMI2.
//
// The steps are the portable ones, compiled with BMI2 for its three-operand
// rotations. What changes is the message schedule: it is worked out for four
// blocks at once, one per 128-bit lane of a ZMM register, two words per lane
// and operation, with the 64-bit vector rotations of AVX-512. And it is worked
// out between the steps of the previous four blocks, a pair of words every
// eight steps, where the vector units would otherwise sit idle. Computed on
// its own before the steps, the same vector schedule left us 6% behind
// OpenSSL's assembly; interleaved, we are level with it or ahead.

// GCC 12 warns that the "undefined" register behind several AVX-512
// intrinsics may be used uninitialised (its bug 105593); the warning is
// about the header's own code, so it is silenced for the header alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

#include <cstddef>
#include <cstring>

#include "sha2_round.h"
#include "sha512_constants.h"

void CompressSha512Avx512(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);

namespace {

constexpr std::size_t Lanes = 4;

inline __m512i SmallSigma0(__m512i x) {
  return _mm512_ternarylogic_epi64(_mm512_ror_epi64(x, 1), _mm512_ror_epi64(x, 8), _mm512_srli_epi64(x, 7), 0x96);
}
inline __m512i SmallSigma1(__m512i x) {
  return _mm512_ternarylogic_epi64(_mm512_ror_epi64(x, 19), _mm512_ror_epi64(x, 61), _mm512_srli_epi64(x, 6), 0x96);
}
inline __m512i KPair(int pair) {
  return _mm512_broadcast_i32x4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sha512::K + 2 * pair)));
}

// K + W of four blocks: entry p holds words 2p and 2p + 1 of each block in turn.
using TLaneWords = __m512i[40];

// The schedule of four blocks, a pair of words per lane at a time.
struct TLaneSchedule final {
  __m512i X[8];  // the last sixteen words of each block, as eight pairs
  __m512i* Out;

  // Words 0-15: the blocks' own, read big-endian. A block pointer may repeat
  // when fewer than four blocks remain; its lane's words then go unused.
  void Begin(const std::uint8_t* const (&block)[Lanes], TLaneWords& out) {
    const __m512i swap = _mm512_broadcast_i32x4(_mm_set_epi8(8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7));
    Out = out;
    for (int p = 0; p < 8; ++p) {
      __m512i v = _mm512_castsi128_si512(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block[0] + 16 * p)));
      v = _mm512_inserti32x4(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(block[1] + 16 * p)), 1);
      v = _mm512_inserti32x4(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(block[2] + 16 * p)), 2);
      v = _mm512_inserti32x4(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(block[3] + 16 * p)), 3);
      X[p] = _mm512_shuffle_epi8(v, swap);
      Out[p] = _mm512_add_epi64(X[p], KPair(p));
    }
  }

  // Pair p (8 to 39). Its slot p % 8 is passed apart so that it stays a
  // constant after unrolling and X stays in registers.
  void Next(int slot, int p) {
    const __m512i w16 = X[slot], w14 = X[(slot + 1) % 8], w8 = X[(slot + 4) % 8], w6 = X[(slot + 5) % 8],
                  w2 = X[(slot + 7) % 8];
    X[slot] = _mm512_add_epi64(_mm512_add_epi64(w16, SmallSigma0(_mm512_alignr_epi8(w14, w16, 8))),
                               _mm512_add_epi64(_mm512_alignr_epi8(w6, w8, 8), SmallSigma1(w2)));
    Out[p] = _mm512_add_epi64(X[slot], KPair(p));
  }

  void Finish() {
    for (int p = 8; p < 40; ++p) Next(p % 8, p);
  }
};

// The 80 steps of lane `lane`; with Interleave, also eight pairs of the
// schedule being built, from pair `first` on.
template <bool Interleave>
inline void Steps(std::uint64_t (&h0)[8], const TLaneWords& words, std::size_t lane, TLaneSchedule& next, int first) {
  const auto* kw = reinterpret_cast<const std::uint64_t*>(words) + 2 * lane;
  std::uint64_t a = h0[0], b = h0[1], c = h0[2], d = h0[3], e = h0[4], f = h0[5], g = h0[6], h = h0[7];
  std::uint64_t bc = b ^ c;
#pragma GCC unroll 10
  for (int pass = 0; pass < 10; ++pass) {
    if (Interleave && pass < 8) next.Next(pass, first + pass);
    // Steps 8 * pass + i: pair 4 * pass + i / 2, word i % 2 of this lane.
    const std::uint64_t* at = kw + 4 * pass * 8;
    sha2::EightSteps(a, b, c, d, e, f, g, h, bc, [at](int i) { return at[(i / 2) * 8 + i % 2]; });
  }
  sha2::AddWorkingWords(h0, a, b, c, d, e, f, g, h);
}

void PickBlocks(const std::uint8_t* blocks, std::size_t n, const std::uint8_t* (&block)[Lanes]) {
  for (std::size_t j = 0; j < Lanes; ++j) block[j] = blocks + 128 * (j < n ? j : n - 1);
}

}  // namespace

void CompressSha512Avx512(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  if (count == 0) return;
  // State is a little-endian array of 64-bit words, which is x86's own order.
  std::uint64_t h0[8];
  std::memcpy(h0, state, sizeof h0);
  TLaneWords words[2];
  int current = 0;
  TLaneSchedule schedule;
  const std::uint8_t* block[Lanes];
  PickBlocks(blocks, count < Lanes ? count : Lanes, block);
  schedule.Begin(block, words[current]);
  schedule.Finish();
  for (; count > Lanes; count -= Lanes, blocks += Lanes * 128) {
    const std::size_t following = count - Lanes < Lanes ? count - Lanes : Lanes;
    PickBlocks(blocks + Lanes * 128, following, block);
    schedule.Begin(block, words[current ^ 1]);
    for (std::size_t lane = 0; lane < Lanes; ++lane)
      Steps<true>(h0, words[current], lane, schedule, 8 + 8 * static_cast<int>(lane));
    current ^= 1;
  }
  for (std::size_t lane = 0; lane < count; ++lane) Steps<false>(h0, words[current], lane, schedule, 0);
  std::memcpy(state, h0, sizeof h0);
}
