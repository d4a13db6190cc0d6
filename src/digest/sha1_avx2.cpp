// SHA-1 compression for processors with AVX2 and BMI2 but no SHA extensions.
//
// The steps are the portable ones, compiled with BMI2 for its three-operand
// rotations. The message schedule is worked out for two blocks at once, one
// per 128-bit half of a YMM register, four words per half and operation, with
// the group's constant added. For words 16 to 31 the last word of a quad
// depends on the first through w[t-3]; it is first made without that term,
// which is then folded in, rotation being linear over exclusive-or. From word
// 32 on the recurrence applied twice over gives w[t] = rol2(w[t-6] ^ w[t-16]
// ^ w[t-28] ^ w[t-32]), whose terms all lie in earlier quads. The schedule of
// the next two blocks is built between the steps of the current two, where
// the vector units would otherwise sit idle.
#include <immintrin.h>

#include <cstddef>

#include "sha1_round.h"
#include "sha_avx2.h"

namespace {

constexpr std::size_t Lanes = 2;

// K + W of two blocks: entry q holds words 4q..4q+3 of the first block, then of the second.
using TLaneWords = __m256i[20];

template <int N>
inline __m256i Rol(__m256i x) {
  return _mm256_or_si256(_mm256_slli_epi32(x, N), _mm256_srli_epi32(x, 32 - N));
}

inline __m256i KQuad(int q) { return _mm256_set1_epi32(static_cast<int>(sha1::K[q / 5])); }

// The schedule of two blocks, a quad of words per half at a time.
struct TLaneSchedule final {
  __m256i X[8];  // the last 32 words of each block, as eight quads, quad q in slot q % 8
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

  // Quad q (4 to 19), in slot q % 8: both are constants once the caller is unrolled.
  void Next(int q) {
    const auto x = [this, q](int back) { return X[(q - back) % 8]; };
    __m256i w;
    if (q < 8) {
      // Words t-3 .. t-1 and a zero where w[t] would be.
      const __m256i w3 = _mm256_srli_si256(x(1), 4);
      w = Rol<1>(
          _mm256_xor_si256(_mm256_xor_si256(x(4), _mm256_alignr_epi8(x(3), x(4), 8)), _mm256_xor_si256(x(2), w3)));
      w = _mm256_xor_si256(w, Rol<1>(_mm256_slli_si256(w, 12)));
    } else {
      // Words t-6 .. t-3 straddle the last two quads.
      const __m256i w6 = _mm256_alignr_epi8(x(1), x(2), 8);
      w = Rol<2>(_mm256_xor_si256(_mm256_xor_si256(w6, x(4)), _mm256_xor_si256(x(7), x(8))));
    }
    X[q % 8] = w;
    Out[q] = _mm256_add_epi32(w, KQuad(q));
  }

  void Finish() {
    for (int q = 4; q < 20; ++q) Next(q);
  }
};

// The 80 steps of half `lane`, and beside the first eight of its sixteen
// passes one quad each of the schedule being built, from quad First on.
// Inlined, so that every index is a constant and the schedule stays in registers.
template <bool Interleave, int First>
[[gnu::always_inline]] inline void Steps(std::uint32_t (&h)[5], const TLaneWords& words, std::size_t lane,
                                         TLaneSchedule& next) {
  const auto* kw = reinterpret_cast<const std::uint32_t*>(words) + 4 * lane;
  std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
#pragma GCC unroll 16
  for (int pass = 0; pass < 16; ++pass) {
    if (Interleave && pass < 8) next.Next(First + pass);
    // Step t: quad t / 4, word t % 4 of this half.
    sha1::Pass(a, b, c, d, e, pass, [kw](int t) { return kw[(t / 4) * 8 + t % 4]; });
  }
  h[0] += a;
  h[1] += b;
  h[2] += c;
  h[3] += d;
  h[4] += e;
}

void PickBlocks(const std::uint8_t* blocks, std::size_t n, const std::uint8_t* (&block)[Lanes]) {
  block[0] = blocks;
  block[1] = n > 1 ? blocks + 64 : blocks;
}

}  // namespace

void Sha1CompressAvx2(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  if (count == 0) return;
  std::uint32_t h[5] = {state[0], state[1], state[2], state[3], state[4]};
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
    Steps<true, 4>(h, words[current], 0, schedule);
    Steps<true, 12>(h, words[current], 1, schedule);
    current ^= 1;
  }
  for (std::size_t lane = 0; lane < count; ++lane) Steps<false, 0>(h, words[current], lane, schedule);
  for (int i = 0; i < 5; ++i) state[i] = h[i];
}
