// SHA-256 on the SHA extensions. sha256rnds2 runs two steps on the working
// words split over two registers, ABEF and CDGH (A and C in the top lanes);
// the registers swap roles with each instruction, so a pair of them is four steps.
#include <immintrin.h>

#include <utility>

#include "sha256_constants.h"
#include "sha_ni.h"

namespace {

// Schedule words t..t+3 from the four quads before them, first word in the low lane.
inline __m128i NextQuad(__m128i w16, __m128i w12, __m128i w8, __m128i w4) {
  const __m128i w7 = _mm_alignr_epi8(w4, w8, 4);  // words t-7 .. t-4
  return _mm_sha256msg2_epu32(_mm_add_epi32(_mm_sha256msg1_epu32(w16, w12), w7), w4);
}

// Steps 4Q to 4Q+3. The four schedule quads live in w[Q % 4], each replaced
// by its successor sixteen steps on.
template <int Q>
inline void Quad(__m128i& abef, __m128i& cdgh, __m128i (&w)[4]) {
  if constexpr (Q >= 4) w[Q % 4] = NextQuad(w[Q % 4], w[(Q + 1) % 4], w[(Q + 2) % 4], w[(Q + 3) % 4]);
  const __m128i kw = _mm_add_epi32(w[Q % 4], _mm_load_si128(reinterpret_cast<const __m128i*>(Sha256K + 4 * Q)));
  cdgh = _mm_sha256rnds2_epu32(cdgh, abef, kw);
  abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(kw, 0x0E));
}

template <int... Q>
inline void AllQuads(__m128i& abef, __m128i& cdgh, __m128i (&w)[4], std::integer_sequence<int, Q...>) {
  (Quad<Q>(abef, cdgh, w), ...);
}

}  // namespace

void Sha256CompressShaNi(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  // Makes each word of a block quad big-endian, keeping the words in place.
  const __m128i swapWords = _mm_set_epi64x(0x0c0d0e0f08090a0b, 0x0405060700010203);

  // The state is moved in and out of the instructions' lane order once per call.
  __m128i abef = _mm_set_epi32(static_cast<int>(state[0]), static_cast<int>(state[1]), static_cast<int>(state[4]),
                               static_cast<int>(state[5]));
  __m128i cdgh = _mm_set_epi32(static_cast<int>(state[2]), static_cast<int>(state[3]), static_cast<int>(state[6]),
                               static_cast<int>(state[7]));

  for (; count > 0; --count, blocks += 64) {
    __m128i w[4];
    for (int i = 0; i < 4; ++i)
      w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * i)), swapWords);
    const __m128i abefBefore = abef, cdghBefore = cdgh;
    AllQuads(abef, cdgh, w, std::make_integer_sequence<int, 16>{});
    abef = _mm_add_epi32(abef, abefBefore);
    cdgh = _mm_add_epi32(cdgh, cdghBefore);
  }

  state[0] = static_cast<std::uint32_t>(_mm_extract_epi32(abef, 3));
  state[1] = static_cast<std::uint32_t>(_mm_extract_epi32(abef, 2));
  state[2] = static_cast<std::uint32_t>(_mm_extract_epi32(cdgh, 3));
  state[3] = static_cast<std::uint32_t>(_mm_extract_epi32(cdgh, 2));
  state[4] = static_cast<std::uint32_t>(_mm_extract_epi32(abef, 1));
  state[5] = static_cast<std::uint32_t>(_mm_extract_epi32(abef, 0));
  state[6] = static_cast<std::uint32_t>(_mm_extract_epi32(cdgh, 1));
  state[7] = static_cast<std::uint32_t>(_mm_extract_epi32(cdgh, 0));
}
