#pragma once
// SHA-256 compression with the message schedule in vector registers, one
// block per 128-bit lane, and the steps in scalar registers: SHA-256's own
// part, for the driver in sha_lanes.h. L is TXmmLanes
// (one block at a time) or TYmmLanes (two); the including file compiles it
// for that instruction set. Internal linkage, like every such body (see
// sha2_round.h).
//
// The schedule works four words per lane and operation. There is no 32-bit
// vector rotation below AVX-512, so each is two shifts and an OR; and in a
// quad of new words the last two depend on the first two through sigma1, so
// sigma1 runs twice, on two words each time, with every word doubled into a
// 64-bit lane where one 64-bit shift is a 32-bit rotation.
#include <immintrin.h>

#include <cstdint>

#include "sha256_constants.h"
#include "sha2_round.h"
#include "sha_lanes.h"

namespace {
namespace sha256 {

// The digest's part of TLaneDriver (sha_lanes.h).
template <class L>
struct TLanes final {
  using TVector = L;
  using TWord = std::uint32_t;
  using V = typename L::V;
  static constexpr int ChainWords = 8;
  static constexpr int Passes = 8;    // of eight steps, per block
  static constexpr int Entries = 16;  // quads of words
  static constexpr int Slots = 4;     // the last sixteen words

  static V Ror(V x, int n) { return L::Or(L::Srl32(x, n), L::Sll32(x, 32 - n)); }
  static V SmallSigma0(V x) { return L::Xor(L::Xor(Ror(x, 7), Ror(x, 18)), L::Srl32(x, 3)); }
  // sigma1 of the words doubled as (w, w) into 64-bit lanes; the result sits
  // in the low word of each lane.
  static V SmallSigma1Doubled(V xx) { return L::Xor(L::Xor(L::Srl64(xx, 17), L::Srl64(xx, 19)), L::Srl32(xx, 10)); }
  static V KEntry(int q) { return L::Splat(_mm_load_si128(reinterpret_cast<const __m128i*>(Sha256K + 4 * q))); }

  // Quad q, from 4 on.
  static V Entry(const V (&X)[Slots], int q) {
    const V w16 = X[q % 4], w12 = X[(q + 1) % 4], w8 = X[(q + 2) % 4], w4 = X[(q + 3) % 4];
    // Words t-16 + sigma0(t-15) + t-7, for all four new words.
    V w = L::Add32(L::Add32(w16, SmallSigma0(L::template Alignr<4>(w12, w16))), L::template Alignr<4>(w4, w8));
    // Words t and t+1 take sigma1 of t-2 and t-1, the top two of the quad before.
    const V lowTwo = L::ShuffleBytes(SmallSigma1Doubled(L::template Shuffle32<0xFA>(w4)),
                                     L::Splat(_mm_set_epi64x(-1, 0x0b0a090803020100)));
    w = L::Add32(w, lowTwo);
    // Words t+2 and t+3 take sigma1 of the two just made.
    const V highTwo = L::ShuffleBytes(SmallSigma1Doubled(L::template Shuffle32<0x50>(w)),
                                      L::Splat(_mm_set_epi64x(0x0b0a090803020100, -1)));
    return L::Add32(w, highTwo);
  }

  // The steps are SHA-2's own (sha2_round.h).
  template <class KW, class BeforePass>
  [[gnu::always_inline]] static void Steps(std::uint32_t (&chain)[8], KW kw, BeforePass beforePass) {
    sha2::BlockSteps<Passes>(chain, kw, beforePass);
  }
};

}  // namespace sha256
}  // namespace
