// SHA-1 on the SHA extensions. Each sha1rnds4 runs four steps on A, B, C, D
// held in one register (A in the top lane); sha1nexte derives the next E from
// the A of four steps earlier and adds it to the first of the next four
// schedule words.
#include <immintrin.h>

#include <utility>

#include "sha_ni.h"

namespace {

// Schedule words t..t+3 from the four quads before them, first word in the top lane.
inline __m128i NextQuad(__m128i w16, __m128i w12, __m128i w8, __m128i w4) {
  return _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(w16, w12), w8), w4);
}

// Steps 4Q to 4Q+3. The four schedule quads live in w[Q % 4], each replaced
// by its successor sixteen steps on; the logical function changes every 20 steps.
template <int Q>
inline void Quad(__m128i& abcd, __m128i& earlier, __m128i e, __m128i (&w)[4]) {
  if constexpr (Q >= 4) w[Q % 4] = NextQuad(w[Q % 4], w[(Q + 1) % 4], w[(Q + 2) % 4], w[(Q + 3) % 4]);
  const __m128i ew = Q == 0 ? _mm_add_epi32(e, w[0]) : _mm_sha1nexte_epu32(earlier, w[Q % 4]);
  earlier = abcd;
  abcd = _mm_sha1rnds4_epu32(abcd, ew, Q / 5);
}

template <int... Q>
inline void AllQuads(__m128i& abcd, __m128i& earlier, __m128i e, __m128i (&w)[4], std::integer_sequence<int, Q...>) {
  (Quad<Q>(abcd, earlier, e, w), ...);
}

}  // namespace

void Sha1CompressShaNi(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  // Reverses the bytes of the whole block quad: each word becomes big-endian
  // and the first word lands in the top lane.
  const __m128i reverse = _mm_set_epi64x(0x0001020304050607, 0x08090a0b0c0d0e0f);
  __m128i abcd = _mm_set_epi32(static_cast<int>(state[0]), static_cast<int>(state[1]), static_cast<int>(state[2]),
                               static_cast<int>(state[3]));
  __m128i e = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);

  for (; count > 0; --count, blocks += 64) {
    __m128i w[4];
    for (int i = 0; i < 4; ++i)
      w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * i)), reverse);
    const __m128i abcdBefore = abcd;
    __m128i earlier = abcd;
    AllQuads(abcd, earlier, e, w, std::make_integer_sequence<int, 20>{});
    // The E after the last step comes from the A of four steps before it.
    e = _mm_sha1nexte_epu32(earlier, e);
    abcd = _mm_add_epi32(abcd, abcdBefore);
  }

  state[0] = static_cast<std::uint32_t>(_mm_extract_epi32(abcd, 3));
  state[1] = static_cast<std::uint32_t>(_mm_extract_epi32(abcd, 2));
  state[2] = static_cast<std::uint32_t>(_mm_extract_epi32(abcd, 1));
  state[3] = static_cast<std::uint32_t>(_mm_extract_epi32(abcd, 0));
  state[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e, 3));
}
