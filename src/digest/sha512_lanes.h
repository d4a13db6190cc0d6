#pragma once
// SHA-512 compression with the message schedule in vector registers, one
// block per 128-bit lane, and the steps in scalar registers. L is TXmmLanes
// (one block at a time) or TYmmLanes (two); the including file compiles it
// for that instruction set. Internal linkage, like every such body (see
// sha2_round.h).
//
// The schedule works two words per lane and operation; a pair of new words
// never depends on itself, since sigma1 reaches back two words. There is no
// 64-bit vector rotation below AVX-512, so each is two shifts and an OR. The
// schedule of the next blocks is built between the steps of the current
// ones, where the vector units would otherwise sit idle.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "sha2_round.h"
#include "sha512_constants.h"

namespace {
namespace sha512 {

template <class L>
struct TLanes final {
  using V = typename L::V;
  static constexpr std::size_t Lanes = L::Lanes;
  static constexpr int Passes = 10;      // of eight steps, per block
  static constexpr int LaterPairs = 32;  // pairs 8 to 39, made from earlier ones

  // K + W of the blocks: entry p holds words 2p and 2p + 1 of each block in turn.
  using TWords = V[40];

  static V Ror(V x, int n) { return L::Or(L::Srl64(x, n), L::Sll64(x, 64 - n)); }
  static V SmallSigma0(V x) { return L::Xor(L::Xor(Ror(x, 1), Ror(x, 8)), L::Srl64(x, 7)); }
  static V SmallSigma1(V x) { return L::Xor(L::Xor(Ror(x, 19), Ror(x, 61)), L::Srl64(x, 6)); }
  static V KPair(int pair) { return L::Splat(_mm_loadu_si128(reinterpret_cast<const __m128i*>(K + 2 * pair))); }

  struct TSchedule final {
    V X[8];  // the last sixteen words of each block, as eight pairs, pair p in slot p % 8
    V* Out;

    // Words 0-15: the blocks' own, read big-endian. A block pointer may
    // repeat when fewer blocks remain than lanes; its lane's words then go unused.
    void Begin(const std::uint8_t* const* block, TWords& out) {
      const V swap = L::Splat(_mm_set_epi8(8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7));
      Out = out;
      for (int p = 0; p < 8; ++p) {
        X[p] = L::ShuffleBytes(L::Load(block, 16 * p), swap);
        Out[p] = L::Add64(X[p], KPair(p));
      }
    }

    // Pair p (8 to 39), a constant once the caller is unrolled, so X stays in registers.
    void Next(int p) {
      const V w16 = X[p % 8], w14 = X[(p + 1) % 8], w8 = X[(p + 4) % 8], w6 = X[(p + 5) % 8], w2 = X[(p + 7) % 8];
      X[p % 8] = L::Add64(L::Add64(w16, SmallSigma0(L::template Alignr<8>(w14, w16))),
                          L::Add64(L::template Alignr<8>(w6, w8), SmallSigma1(w2)));
      Out[p] = L::Add64(X[p % 8], KPair(p));
    }

    void Finish() {
      for (int p = 8; p < 40; ++p) Next(p);
    }
  };

  // The 80 steps of lane `lane`. With Interleave, the later pairs of the next
  // schedule are spread evenly over the passes of all lanes, and this lane
  // makes its share. Inlined, so that every index is a constant.
  template <bool Interleave, std::size_t Lane>
  [[gnu::always_inline]] static void Steps(std::uint64_t (&h0)[8], const TWords& words, TSchedule& next) {
    const auto* kw = reinterpret_cast<const std::uint64_t*>(words) + 2 * Lane;
    std::uint64_t a = h0[0], b = h0[1], c = h0[2], d = h0[3], e = h0[4], f = h0[5], g = h0[6], h = h0[7];
    std::uint64_t bc = b ^ c;
#pragma GCC unroll 10
    for (int pass = 0; pass < Passes; ++pass) {
      if (Interleave) {
        const int global = static_cast<int>(Lane) * Passes + pass, all = static_cast<int>(Lanes) * Passes;
        for (int i = LaterPairs * global / all; i < LaterPairs * (global + 1) / all; ++i) next.Next(8 + i);
      }
      // Steps 8 * pass + i: pair 4 * pass + i / 2, word i % 2 of this lane.
      const std::uint64_t* at = kw + 4 * pass * 2 * Lanes;
      sha2::EightSteps(a, b, c, d, e, f, g, h, bc, [at](int i) { return at[(i / 2) * 2 * Lanes + i % 2]; });
    }
    sha2::AddWorkingWords(h0, a, b, c, d, e, f, g, h);
  }

  template <std::size_t... Lane>
  [[gnu::always_inline]] static void AllLanes(std::uint64_t (&h0)[8], const TWords& words, TSchedule& next,
                                              std::index_sequence<Lane...>) {
    (Steps<true, Lane>(h0, words, next), ...);
  }

  template <std::size_t... Lane>
  static void FirstLanes(std::uint64_t (&h0)[8], const TWords& words, TSchedule& next, std::size_t count,
                         std::index_sequence<Lane...>) {
    ((Lane < count ? Steps<false, Lane>(h0, words, next) : void()), ...);
  }

  static void PickBlocks(const std::uint8_t* blocks, std::size_t n, const std::uint8_t* (&block)[Lanes]) {
    for (std::size_t j = 0; j < Lanes; ++j) block[j] = blocks + 128 * (j < n ? j : n - 1);
  }

  static void Compress(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    if (count == 0) return;
    // State is a little-endian array of 64-bit words, which is x86's own order.
    std::uint64_t h0[8];
    std::memcpy(h0, state, sizeof h0);
    TWords words[2];
    int current = 0;
    TSchedule schedule;
    const std::uint8_t* block[Lanes];
    PickBlocks(blocks, count, block);
    schedule.Begin(block, words[current]);
    schedule.Finish();
    for (; count > Lanes; count -= Lanes, blocks += Lanes * 128) {
      PickBlocks(blocks + Lanes * 128, count - Lanes, block);
      schedule.Begin(block, words[current ^ 1]);
      AllLanes(h0, words[current], schedule, std::make_index_sequence<Lanes>{});
      current ^= 1;
    }
    FirstLanes(h0, words[current], schedule, count, std::make_index_sequence<Lanes>{});
    std::memcpy(state, h0, sizeof h0);
  }
};

}  // namespace sha512
}  // namespace
