#pragma once
// SHA-1 compression with the message schedule in vector registers, one block
// per 128-bit lane, and the steps in scalar registers: SHA-1's own part, for
// the driver in sha_lanes.h. L is TXmmLanes (one block at a time) or
// TYmmLanes (two); the including file compiles it for that instruction set.
// Internal linkage, like every such body (see sha2_round.h).
//
// The schedule works four words per lane and operation, with the group's
// constant added. For words 16 to 31 the last word of a quad depends on the
// first through w[t-3]; it is first made without that term, which is then
// folded in, rotation being linear over exclusive-or. From word 32 on the
// recurrence applied twice over gives w[t] = rol2(w[t-6] ^ w[t-16] ^ w[t-28]
// ^ w[t-32]), whose terms all lie in earlier quads.
#include <immintrin.h>

#include <cstdint>

#include "sha1_round.h"
#include "sha_lanes.h"

namespace {
namespace sha1 {

// The digest's part of TLaneDriver (sha_lanes.h).
template <class L>
struct TLanes final {
  using TVector = L;
  using TWord = std::uint32_t;
  using V = typename L::V;
  static constexpr int ChainWords = 5;
  static constexpr int Passes = 16;   // of five steps, per block
  static constexpr int Entries = 20;  // quads of words
  static constexpr int Slots = 8;     // the last 32 words

  static V Rol(V x, int n) { return L::Or(L::Sll32(x, n), L::Srl32(x, 32 - n)); }
  static V KEntry(int q) { return L::Splat(_mm_set1_epi32(static_cast<int>(K[q / 5]))); }

  // Quad q, from 4 on.
  static V Entry(const V (&X)[Slots], int q) {
    const auto x = [&X, q](int back) { return X[(q - back) % 8]; };
    if (q < 8) {
      // Words t-3 .. t-1 and a zero where w[t] would be.
      const V w3 = L::template ShiftBytesRight<4>(x(1));
      const V w = Rol(L::Xor(L::Xor(x(4), L::template Alignr<8>(x(3), x(4))), L::Xor(x(2), w3)), 1);
      return L::Xor(w, Rol(L::template ShiftBytesLeft<12>(w), 1));
    }
    // Words t-6 .. t-3 straddle the last two quads.
    const V w6 = L::template Alignr<8>(x(1), x(2));
    return Rol(L::Xor(L::Xor(w6, x(4)), L::Xor(x(7), x(8))), 2);
  }

  // The 80 steps of one block, beforePass(pass) called before each pass of
  // five; kw(t) gives K + W of step t.
  template <class KW, class BeforePass>
  [[gnu::always_inline]] static void Steps(std::uint32_t (&h)[5], KW kw, BeforePass beforePass) {
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
#pragma GCC unroll 16
    for (int pass = 0; pass < Passes; ++pass) {
      beforePass(pass);
      Pass(a, b, c, d, e, pass, kw);
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
  }
};

}  // namespace sha1
}  // namespace
