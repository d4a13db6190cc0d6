// Keccak-f[1600] with AVX-512F: one row of five lanes per register (the top
// three qwords are don't-care), so theta and chi are whole-register ternary
// logic and rho is one variable rotate per row.
//
// Pi is the awkward step. Each row of the permuted state takes one lane from
// every row, so instead of gathering rows we permute within each register:
// register x then holds column x of the permuted state, and chi, which mixes
// neighbouring columns, works across registers with no shuffles at all. Its
// result is column-wise, and a 5x5 transpose brings it back to rows for the
// next theta. That transpose costs 11 shuffles per round, against the 20
// two-source shuffles a row gather would need.
#include <immintrin.h>

#include "keccak_f1600.h"

namespace {

// vpternlogq truth tables.
constexpr int Xor3 = 0x96;       // a ^ b ^ c
constexpr int XorAndNot = 0xD2;  // a ^ (~b & c), chi

inline __m512i Qwords(long long q0, long long q1, long long q2, long long q3, long long q4, long long q5 = 5,
                      long long q6 = 6, long long q7 = 7) {
  return _mm512_setr_epi64(q0, q1, q2, q3, q4, q5, q6, q7);
}

// One round on the five rows in `r`.
inline void Round(__m512i (&r)[5], std::uint64_t rc) {
  // Theta: column parities, then each lane takes C[x-1] ^ rotl(C[x+1], 1).
  const __m512i c = _mm512_ternarylogic_epi64(_mm512_ternarylogic_epi64(r[0], r[1], r[2], Xor3), r[3], r[4], Xor3);
  const __m512i left = _mm512_permutexvar_epi64(Qwords(4, 0, 1, 2, 3), c);
  const __m512i right = _mm512_rol_epi64(_mm512_permutexvar_epi64(Qwords(1, 2, 3, 4, 0), c), 1);

  // Rho offsets by row, lane x in qword x.
  const __m512i rho[5] = {Qwords(0, 1, 62, 28, 27, 0, 0, 0), Qwords(36, 44, 6, 55, 20, 0, 0, 0),
                          Qwords(3, 10, 43, 25, 39, 0, 0, 0), Qwords(41, 45, 15, 21, 8, 0, 0, 0),
                          Qwords(18, 2, 61, 56, 14, 0, 0, 0)};
  // Pi sends lane (x, y) to (y, 2x + 3y): column X of the result is row X
  // of the input, its qword Y taken from lane X + 3Y.
  const __m512i pi[5] = {Qwords(0, 3, 1, 4, 2), Qwords(1, 4, 2, 0, 3), Qwords(2, 0, 3, 1, 4), Qwords(3, 1, 4, 2, 0),
                         Qwords(4, 2, 0, 3, 1)};
  __m512i col[5];
  for (int y = 0; y < 5; ++y)
    col[y] =
        _mm512_permutexvar_epi64(pi[y], _mm512_rolv_epi64(_mm512_ternarylogic_epi64(r[y], left, right, Xor3), rho[y]));

  // Chi across columns; iota on lane 0.
  __m512i out[5];
  for (int x = 0; x < 5; ++x) out[x] = _mm512_ternarylogic_epi64(col[x], col[(x + 1) % 5], col[(x + 2) % 5], XorAndNot);
  out[0] = _mm512_xor_si512(out[0], _mm512_zextsi128_si512(_mm_cvtsi64_si128(static_cast<long long>(rc))));

  // Transpose columns back to rows. Pairing columns 0-1 and 2-3 leaves
  // qwords 0-5 of each pair useful; column 4's lanes 0-3 go into the spare
  // qwords of the 2-3 pairs, and its lane 4 already sits where row 4 needs it.
  const __m512i even01 = _mm512_unpacklo_epi64(out[0], out[1]);  // rows 0, 2, 4 of columns 0, 1
  const __m512i odd01 = _mm512_unpackhi_epi64(out[0], out[1]);   // rows 1, 3
  const __m512i even23 =
      _mm512_permutex2var_epi64(_mm512_unpacklo_epi64(out[2], out[3]), Qwords(0, 1, 2, 3, 4, 5, 8, 10), out[4]);
  const __m512i odd23 =
      _mm512_permutex2var_epi64(_mm512_unpackhi_epi64(out[2], out[3]), Qwords(0, 1, 2, 3, 9, 11, 6, 7), out[4]);
  r[0] = _mm512_permutex2var_epi64(even01, Qwords(0, 1, 8, 9, 14), even23);
  r[1] = _mm512_permutex2var_epi64(odd01, Qwords(0, 1, 8, 9, 12), odd23);
  r[2] = _mm512_permutex2var_epi64(even01, Qwords(2, 3, 10, 11, 15), even23);
  r[3] = _mm512_permutex2var_epi64(odd01, Qwords(2, 3, 10, 11, 13), odd23);
  r[4] = _mm512_mask_blend_epi64(0x10, _mm512_permutex2var_epi64(even01, Qwords(4, 5, 12, 13, 4), even23), out[4]);
}

// The qwords of row y that lie inside the rate.
__mmask8 RateMask(int rateLanes, int y) {
  const int n = rateLanes - 5 * y;
  return n <= 0 ? 0 : static_cast<__mmask8>((1u << (n < 5 ? n : 5)) - 1);
}

}  // namespace

void KeccakAbsorbAvx512(std::uint8_t* lanes, const std::uint8_t* blocks, std::size_t count, int rateLanes) {
  __m512i row[5];
  __mmask8 rate[5];
  for (int y = 0; y < 5; ++y) {
    row[y] = _mm512_maskz_loadu_epi64(0x1F, lanes + 40 * y);
    rate[y] = RateMask(rateLanes, y);
  }
  for (; count > 0; --count, blocks += 8 * rateLanes) {
    // Masked loads read nothing past the block, and nothing at all for rows beyond the rate.
    for (int y = 0; y < 5; ++y) row[y] = _mm512_xor_si512(row[y], _mm512_maskz_loadu_epi64(rate[y], blocks + 40 * y));
    for (std::uint64_t rc : KeccakRoundConstants) Round(row, rc);
  }
  for (int y = 0; y < 5; ++y) _mm512_mask_storeu_epi64(lanes + 40 * y, 0x1F, row[y]);
}
