// Whirlpool compression for processors with AVX-512 (F, BW, VBMI) and GFNI.
//
// The 8 x 8 byte matrix fits one ZMM register, row i in its 64-bit lane i, so
// a round needs no table lookups in memory: the column shift is one byte
// permute, the S-box two 128-entry byte permutes and a blend on the top bit,
// and the diffusion is the sum over d of (row rotated by d bytes) times the
// d-th coefficient of cir(1, 1, 4, 1, 8, 5, 2, 9). Multiplying every byte by a
// constant is linear over GF(2), so one GFNI affine transform does it with
// the product's 8 x 8 bit matrix. The rotations use byte shuffles rather than
// 64-bit rotates: the rotates would share a port with the affine transforms.
// About 2.5 times the speed of the table-driven code.

// GCC 12 warns that the "undefined" register behind several AVX-512
// intrinsics may be used uninitialised (its bug 105593); the warning is
// about the header's own code, so it is silenced for the header alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

#include <cstddef>

#include "whirl512_tables.h"

void CompressWhirlpoolGfni(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);

namespace {

using namespace whirlpool;

struct alignas(64) TByteVector final {
  std::uint8_t Byte[64];
};

// Byte 8i + j of the result comes from byte 8((i - j) mod 8) + j: column j
// moves down j rows.
constexpr TByteVector MakeColumnShift() {
  TByteVector v{};
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) v.Byte[8 * i + j] = static_cast<std::uint8_t>(8 * ((i - j) & 7) + j);
  return v;
}
constexpr TByteVector ColumnShift = MakeColumnShift();

// Shuffle control moving byte j of every row to byte j + d (mod 8).
constexpr TByteVector MakeRowRotation(int d) {
  TByteVector v{};
  for (int p = 0; p < 64; ++p) v.Byte[p] = static_cast<std::uint8_t>((p & 8) | ((p - d) & 7));
  return v;
}
template <int D>
constexpr TByteVector RowRotation = MakeRowRotation(D);

// The GF(2) matrix of x -> c x in the form GFNI takes it: byte 7 - i of the
// word selects the input bits that set bit i of the product.
constexpr std::uint64_t ProductMatrix(std::uint8_t c) {
  std::uint64_t matrix = 0;
  for (int i = 0; i < 8; ++i) {
    std::uint64_t selected = 0;
    for (int bit = 0; bit < 8; ++bit)
      if ((Mul(static_cast<std::uint8_t>(1u << bit), c) >> i) & 1) selected |= 1u << bit;
    matrix |= selected << (8 * (7 - i));
  }
  return matrix;
}

// Coefficient d of the diffusion row times z, moved d bytes along each row.
template <int D>
inline __m512i DiffusionTerm(__m512i z) {
  constexpr std::uint8_t c = DiffusionRow[D];
  if constexpr (c != 1) {
    constexpr std::uint64_t matrix = ProductMatrix(c);
    z = _mm512_gf2p8affine_epi64_epi8(z, _mm512_set1_epi64(static_cast<long long>(matrix)), 0);
  }
  if constexpr (D == 0)
    return z;
  else
    return _mm512_shuffle_epi8(z, _mm512_load_si512(RowRotation<D>.Byte));
}

inline __m512i Xor3(__m512i a, __m512i b, __m512i c) { return _mm512_ternarylogic_epi64(a, b, c, 0x96); }

// rho(x) ^ key.
inline __m512i Round(__m512i x, __m512i key) {
  const __m512i shifted = _mm512_permutexvar_epi8(_mm512_load_si512(ColumnShift.Byte), x);
  const __m512i low =
      _mm512_permutex2var_epi8(_mm512_loadu_si512(SBox.Value), shifted, _mm512_loadu_si512(SBox.Value + 64));
  const __m512i high =
      _mm512_permutex2var_epi8(_mm512_loadu_si512(SBox.Value + 128), shifted, _mm512_loadu_si512(SBox.Value + 192));
  const __m512i z = _mm512_mask_blend_epi8(_mm512_movepi8_mask(shifted), low, high);
  return Xor3(Xor3(DiffusionTerm<0>(z), DiffusionTerm<1>(z), DiffusionTerm<2>(z)),
              Xor3(DiffusionTerm<3>(z), DiffusionTerm<4>(z), DiffusionTerm<5>(z)),
              Xor3(DiffusionTerm<6>(z), DiffusionTerm<7>(z), key));
}

}  // namespace

void CompressWhirlpoolGfni(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  __m512i hash = _mm512_loadu_si512(state);
  for (; count > 0; --count, blocks += 64) {
    const __m512i message = _mm512_loadu_si512(blocks);
    __m512i key = hash, cipher = _mm512_xor_si512(message, hash);
    for (int r = 0; r < Rounds; ++r) {
      key = Round(key, _mm512_zextsi128_si512(_mm_cvtsi64_si128(static_cast<long long>(RoundConstants.Row0[r]))));
      cipher = Round(cipher, key);
    }
    hash = Xor3(hash, cipher, message);
  }
  _mm512_storeu_si512(state, hash);
}
