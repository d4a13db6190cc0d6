#pragma once
// The vector operations the SHA message schedules use, on XMM registers with
// SSSE3: one block at a time. Only for files compiled
// with -mssse3; internal linkage, like every such body (see sha2_round.h).
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

namespace {

struct TXmmLanes final {
  using V = __m128i;
  static constexpr std::size_t Lanes = 1;

  static V Load(const std::uint8_t* const* block, int offset) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(block[0] + offset));
  }
  static V Splat(__m128i x) { return x; }
  static V Add32(V a, V b) { return _mm_add_epi32(a, b); }
  static V Add64(V a, V b) { return _mm_add_epi64(a, b); }
  static V Xor(V a, V b) { return _mm_xor_si128(a, b); }
  static V Or(V a, V b) { return _mm_or_si128(a, b); }
  static V Sll32(V x, int n) { return _mm_slli_epi32(x, n); }
  static V Srl32(V x, int n) { return _mm_srli_epi32(x, n); }
  static V Sll64(V x, int n) { return _mm_slli_epi64(x, n); }
  static V Srl64(V x, int n) { return _mm_srli_epi64(x, n); }
  // The high 16 - N bytes of lo, then the low N bytes of hi.
  template <int N>
  static V Alignr(V hi, V lo) {
    return _mm_alignr_epi8(hi, lo, N);
  }
  template <int N>
  static V ShiftBytesRight(V x) {
    return _mm_srli_si128(x, N);
  }
  template <int N>
  static V ShiftBytesLeft(V x) {
    return _mm_slli_si128(x, N);
  }
  template <int Imm>
  static V Shuffle32(V x) {
    return _mm_shuffle_epi32(x, Imm);
  }
  static V ShuffleBytes(V x, V pattern) { return _mm_shuffle_epi8(x, pattern); }
};

}  // namespace
