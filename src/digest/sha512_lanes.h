#pragma once
// SHA-512 compression with the message schedule in vector registers, one
// block per 128-bit lane, and the steps in scalar registers: SHA-512's own
// part, for the driver in sha_lanes.h. L is TXmmLanes
// (one block at a time) or TYmmLanes (two); the including file compiles it
// for that instruction set. Internal linkage, like every such body (see
// sha2_round.h).
//
// The schedule works two words per lane and operation; a pair of new words
// never depends on itself, since sigma1 reaches back two words. There is no
// 64-bit vector rotation below AVX-512, so each is two shifts and an OR.
#include <immintrin.h>

#include <cstdint>

#include "sha2_round.h"
#include "sha512_constants.h"
#include "sha_lanes.h"

namespace {
namespace sha512 {

// The digest's part of TLaneDriver (sha_lanes.h).
template <class L>
struct TLanes final {
  using TVector = L;
  using TWord = std::uint64_t;
  using V = typename L::V;
  static constexpr int ChainWords = 8;
  static constexpr int Passes = 10;   // of eight steps, per block
  static constexpr int Entries = 40;  // pairs of words
  static constexpr int Slots = 8;     // the last sixteen words

  static V Ror(V x, int n) { return L::Or(L::Srl64(x, n), L::Sll64(x, 64 - n)); }
  static V SmallSigma0(V x) { return L::Xor(L::Xor(Ror(x, 1), Ror(x, 8)), L::Srl64(x, 7)); }
  static V SmallSigma1(V x) { return L::Xor(L::Xor(Ror(x, 19), Ror(x, 61)), L::Srl64(x, 6)); }
  static V KEntry(int pair) { return L::Splat(_mm_loadu_si128(reinterpret_cast<const __m128i*>(K + 2 * pair))); }

  // Pair p, from 8 on.
  static V Entry(const V (&X)[Slots], int p) {
    const V w16 = X[p % 8], w14 = X[(p + 1) % 8], w8 = X[(p + 4) % 8], w6 = X[(p + 5) % 8], w2 = X[(p + 7) % 8];
    return L::Add64(L::Add64(w16, SmallSigma0(L::template Alignr<8>(w14, w16))),
                    L::Add64(L::template Alignr<8>(w6, w8), SmallSigma1(w2)));
  }

  // The steps are SHA-2's own (sha2_round.h).
  template <class KW, class BeforePass>
  [[gnu::always_inline]] static void Steps(std::uint64_t (&chain)[8], KW kw, BeforePass beforePass) {
    sha2::BlockSteps<Passes>(chain, kw, beforePass);
  }

  // The same steps a few passes at a time, for a compression that loops over them.
  using TWorking = sha2::TWorkingWords<std::uint64_t>;
  template <int Count, class KW, class BeforePass>
  [[gnu::always_inline]] static void SomePasses(TWorking& w, KW kw, BeforePass beforePass) {
    sha2::Passes<Count>(w, kw, beforePass);
  }
};

}  // namespace sha512
}  // namespace
