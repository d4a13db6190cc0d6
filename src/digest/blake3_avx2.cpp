// BLAKE3 over eight inputs at once, for processors with AVX2.
#include <immintrin.h>

#include "blake3_lanes.h"

namespace {

// The vector set that TBlake3Lanes runs eight inputs on, one input in each 32-bit lane of a
// 256-bit register.
struct TYmm final {
  using V = __m256i;
  static constexpr std::size_t Lanes = 8;

  static V Splat(std::uint32_t x) { return _mm256_set1_epi32(static_cast<int>(x)); }
  // This is an unaligned load, because the counter arrays handed to Run carry no alignment.
  static V Load(const std::uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void Store(std::uint32_t* p, V x) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), x); }
  static V Add(V a, V b) { return _mm256_add_epi32(a, b); }
  static V Xor(V a, V b) { return _mm256_xor_si256(a, b); }
  // Rotations by whole bytes are one byte shuffle.
  static V Ror16(V x) {
    return _mm256_shuffle_epi8(
        x, _mm256_broadcastsi128_si256(_mm_set_epi8(13, 12, 15, 14, 9, 8, 11, 10, 5, 4, 7, 6, 1, 0, 3, 2)));
  }
  static V Ror8(V x) {
    return _mm256_shuffle_epi8(
        x, _mm256_broadcastsi128_si256(_mm_set_epi8(12, 15, 14, 13, 8, 11, 10, 9, 4, 7, 6, 5, 0, 3, 2, 1)));
  }
  // A shift by 12 or 7 bits moves no whole byte, and AVX2 has no 32-bit rotate, so two shifts are
  // joined by an or.
  static V Ror12(V x) { return _mm256_or_si256(_mm256_srli_epi32(x, 12), _mm256_slli_epi32(x, 20)); }
  static V Ror7(V x) { return _mm256_or_si256(_mm256_srli_epi32(x, 7), _mm256_slli_epi32(x, 25)); }

  // Eight words of each of the eight inputs at a time, transposed 8 x 8:
  // pairs of words, then quads, within the halves, then the halves.
  static void LoadBlocks(const std::uint8_t* const (&in)[Lanes], int offset, V (&m)[16]) {
    for (int g = 0; g < 2; ++g) {
      V r[8], t[8], u[8];
      // These are words 8g to 8g + 7 of input i, so g = 0 and g = 1 together cover its 64-byte
      // block.
      for (int i = 0; i < 8; ++i) r[i] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in[i] + offset + 32 * g));
      for (int i = 0; i < 8; i += 2) {
        t[i] = _mm256_unpacklo_epi32(r[i], r[i + 1]);
        t[i + 1] = _mm256_unpackhi_epi32(r[i], r[i + 1]);
      }
      // Unpacks stay inside each 128-bit half, so u[q + k] now holds word k of inputs q to q + 3
      // in its low half and word k + 4 in its high half.
      for (int q = 0; q < 8; q += 4) {
        u[q + 0] = _mm256_unpacklo_epi64(t[q], t[q + 2]);
        u[q + 1] = _mm256_unpackhi_epi64(t[q], t[q + 2]);
        u[q + 2] = _mm256_unpacklo_epi64(t[q + 1], t[q + 3]);
        u[q + 3] = _mm256_unpackhi_epi64(t[q + 1], t[q + 3]);
      }
      for (int s = 0; s < 4; ++s) {
        // 0x20 joins the low halves of u[s] and u[s + 4], giving word s of inputs 0 to 7; 0x31
        // joins the high halves, giving word s + 4.
        m[8 * g + s] = _mm256_permute2x128_si256(u[s], u[s + 4], 0x20);
        m[8 * g + s + 4] = _mm256_permute2x128_si256(u[s], u[s + 4], 0x31);
      }
    }
  }
};

}  // namespace

void Blake3ChunksAvx2(const std::uint8_t* chunks, std::size_t count, std::uint64_t firstChunk, std::uint8_t* cvs) {
  TBlake3Lanes<TYmm>::Chunks(chunks, count, firstChunk, cvs);
}

void Blake3ParentsAvx2(const std::uint8_t* pairs, std::size_t count, std::uint8_t* cvs) {
  TBlake3Lanes<TYmm>::Parents(pairs, count, cvs);
}
