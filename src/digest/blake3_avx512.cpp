// BLAKE3 over sixteen inputs at once, for processors with AVX-512: a whole
// block of each input per register before the transpose, and rotations in
// one instruction.
#include <immintrin.h>

#include "blake3_lanes.h"

namespace {

struct TZmm final {
  using V = __m512i;
  static constexpr std::size_t Lanes = 16;

  static V Splat(std::uint32_t x) { return _mm512_set1_epi32(static_cast<int>(x)); }
  static V Load(const std::uint32_t* p) { return _mm512_loadu_si512(p); }
  static void Store(std::uint32_t* p, V x) { _mm512_storeu_si512(p, x); }
  static V Add(V a, V b) { return _mm512_add_epi32(a, b); }
  static V Xor(V a, V b) { return _mm512_xor_si512(a, b); }
  static V Ror16(V x) { return _mm512_ror_epi32(x, 16); }
  static V Ror12(V x) { return _mm512_ror_epi32(x, 12); }
  static V Ror8(V x) { return _mm512_ror_epi32(x, 8); }
  static V Ror7(V x) { return _mm512_ror_epi32(x, 7); }

  // The 16 x 16 transpose: pairs and quads of words within each 128-bit
  // lane, leaving for each four inputs word s, s + 4, s + 8 and s + 12 in the
  // four lanes of one register; then two rounds of lane shuffles gather
  // each word's lanes from the four groups of inputs.
  static void LoadBlocks(const std::uint8_t* const (&in)[Lanes], int offset, V (&m)[16]) {
    V r[16], t[16], u[4][4];
    for (int i = 0; i < 16; ++i) r[i] = _mm512_loadu_si512(in[i] + offset);
    for (int i = 0; i < 16; i += 2) {
      t[i] = _mm512_unpacklo_epi32(r[i], r[i + 1]);
      t[i + 1] = _mm512_unpackhi_epi32(r[i], r[i + 1]);
    }
    for (int q = 0; q < 4; ++q) {
      u[q][0] = _mm512_unpacklo_epi64(t[4 * q], t[4 * q + 2]);
      u[q][1] = _mm512_unpackhi_epi64(t[4 * q], t[4 * q + 2]);
      u[q][2] = _mm512_unpacklo_epi64(t[4 * q + 1], t[4 * q + 3]);
      u[q][3] = _mm512_unpackhi_epi64(t[4 * q + 1], t[4 * q + 3]);
    }
    constexpr int Even = _MM_SHUFFLE(2, 0, 2, 0), Odd = _MM_SHUFFLE(3, 1, 3, 1);
    for (int s = 0; s < 4; ++s) {
      const V a02 = _mm512_shuffle_i32x4(u[0][s], u[1][s], Even), a13 = _mm512_shuffle_i32x4(u[0][s], u[1][s], Odd);
      const V b02 = _mm512_shuffle_i32x4(u[2][s], u[3][s], Even), b13 = _mm512_shuffle_i32x4(u[2][s], u[3][s], Odd);
      m[s] = _mm512_shuffle_i32x4(a02, b02, Even);
      m[s + 8] = _mm512_shuffle_i32x4(a02, b02, Odd);
      m[s + 4] = _mm512_shuffle_i32x4(a13, b13, Even);
      m[s + 12] = _mm512_shuffle_i32x4(a13, b13, Odd);
    }
  }
};

}  // namespace

void Blake3ChunksAvx512(const std::uint8_t* chunks, std::size_t count, std::uint64_t firstChunk, std::uint8_t* cvs) {
  TBlake3Lanes<TZmm>::Chunks(chunks, count, firstChunk, cvs);
}

void Blake3ParentsAvx512(const std::uint8_t* pairs, std::size_t count, std::uint8_t* cvs) {
  TBlake3Lanes<TZmm>::Parents(pairs, count, cvs);
}
