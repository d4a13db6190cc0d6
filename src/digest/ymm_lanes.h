#pragma once
// The vector operations the SHA message schedules use, on YMM registers with
// AVX2: two blocks at once, one per 128-bit half. Only for files compiled
// with -mavx2; internal linkage, like every such body (see sha2_round.h).
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

namespace {

struct TYmmLanes final {
  using V = __m256i;
  static constexpr std::size_t Lanes = 2;

  // Bytes [offset, offset + 16) of each block, block j in half j.
  static V Load(const std::uint8_t* const* block, int offset) {
    return _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block[0] + offset))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(block[1] + offset)), 1);
  }
  static V Splat(__m128i x) { return _mm256_broadcastsi128_si256(x); }
  static V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
  static V Add64(V a, V b) { return _mm256_add_epi64(a, b); }
  static V Xor(V a, V b) { return _mm256_xor_si256(a, b); }
  static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  static V Sll32(V x, int n) { return _mm256_slli_epi32(x, n); }
  static V Srl32(V x, int n) { return _mm256_srli_epi32(x, n); }
  static V Sll64(V x, int n) { return _mm256_slli_epi64(x, n); }
  static V Srl64(V x, int n) { return _mm256_srli_epi64(x, n); }
  // Within each half: the high 16 - N bytes of lo, then the low N bytes of hi.
  template <int N>
  static V Alignr(V hi, V lo) {
    return _mm256_alignr_epi8(hi, lo, N);
  }
  template <int N>
  static V ShiftBytesRight(V x) {
    return _mm256_srli_si256(x, N);
  }
  template <int N>
  static V ShiftBytesLeft(V x) {
    return _mm256_slli_si256(x, N);
  }
  template <int Imm>
  static V Shuffle32(V x) {
    return _mm256_shuffle_epi32(x, Imm);
  }
  static V ShuffleBytes(V x, V pattern) { return _mm256_shuffle_epi8(x, pattern); }
};

}  // namespace
