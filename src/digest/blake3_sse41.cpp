// BLAKE3 over four inputs at once, for processors with SSE4.1.
#include <immintrin.h>

#include "blake3_lanes.h"

namespace {

// The vector set for four inputs, one input in each 32-bit lane of a 128-bit register.
struct TXmm final {
  using V = __m128i;
  static constexpr std::size_t Lanes = 4;

  static V Splat(std::uint32_t x) { return _mm_set1_epi32(static_cast<int>(x)); }
  static V Load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void Store(std::uint32_t* p, V x) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), x); }
  static V Add(V a, V b) { return _mm_add_epi32(a, b); }
  static V Xor(V a, V b) { return _mm_xor_si128(a, b); }
  // Rotations by whole bytes are one byte shuffle.
  static V Ror16(V x) {
    return _mm_shuffle_epi8(x, _mm_set_epi8(13, 12, 15, 14, 9, 8, 11, 10, 5, 4, 7, 6, 1, 0, 3, 2));
  }
  static V Ror8(V x) { return _mm_shuffle_epi8(x, _mm_set_epi8(12, 15, 14, 13, 8, 11, 10, 9, 4, 7, 6, 5, 0, 3, 2, 1)); }
  // SSE has no 32-bit rotate, so rotations that are not by whole bytes are two shifts joined by an
  // or.
  static V Ror12(V x) { return _mm_or_si128(_mm_srli_epi32(x, 12), _mm_slli_epi32(x, 20)); }
  static V Ror7(V x) { return _mm_or_si128(_mm_srli_epi32(x, 7), _mm_slli_epi32(x, 25)); }

  // Four words of each of the four inputs at a time, transposed 4 x 4.
  static void LoadBlocks(const std::uint8_t* const (&in)[Lanes], int offset, V (&m)[16]) {
    for (int g = 0; g < 4; ++g) {
      V r[4];
      // These are words 4g to 4g + 3 of each input, and g from 0 to 3 covers the 64-byte block.
      for (int i = 0; i < 4; ++i) r[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in[i] + offset + 16 * g));
      // ab01 interleaves words 0 and 1 of inputs 0 and 1, and ab23 holds their words 2 and 3; cd01
      // and cd23 do the same for inputs 2 and 3.
      const V ab01 = _mm_unpacklo_epi32(r[0], r[1]), ab23 = _mm_unpackhi_epi32(r[0], r[1]);
      const V cd01 = _mm_unpacklo_epi32(r[2], r[3]), cd23 = _mm_unpackhi_epi32(r[2], r[3]);
      // Each 64-bit unpack takes one pair from each side, so m[4g + k] holds word 4g + k of inputs
      // 0 to 3 in order.
      m[4 * g + 0] = _mm_unpacklo_epi64(ab01, cd01);
      m[4 * g + 1] = _mm_unpackhi_epi64(ab01, cd01);
      m[4 * g + 2] = _mm_unpacklo_epi64(ab23, cd23);
      m[4 * g + 3] = _mm_unpackhi_epi64(ab23, cd23);
    }
  }
};

}  // namespace

void Blake3ChunksSse41(const std::uint8_t* chunks, std::size_t count, std::uint64_t firstChunk, std::uint8_t* cvs) {
  TBlake3Lanes<TXmm>::Chunks(chunks, count, firstChunk, cvs);
}

void Blake3ParentsSse41(const std::uint8_t* pairs, std::size_t count, std::uint8_t* cvs) {
  TBlake3Lanes<TXmm>::Parents(pairs, count, cvs);
}
