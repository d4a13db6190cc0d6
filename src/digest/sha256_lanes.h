#pragma once
// SHA-256 compression with the message schedule in vector registers, one
// block per 128-bit lane, and the steps in scalar registers. L is TXmmLanes
// (one block at a time) or TYmmLanes (two); the including file compiles it
// for that instruction set. Internal linkage, like every such body (see
// sha2_round.h).
//
// The schedule works four words per lane and operation. There is no 32-bit
// vector rotation below AVX-512, so each is two shifts and an OR; and in a
// quad of new words the last two depend on the first two through sigma1, so
// sigma1 runs twice, on two words each time, with every word doubled into a
// 64-bit lane where one 64-bit shift is a 32-bit rotation. The schedule of
// the next blocks is built between the steps of the current ones, where the
// vector units would otherwise sit idle.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <utility>

#include "sha256_constants.h"
#include "sha2_round.h"

namespace {
namespace sha256 {

template <class L>
struct TLanes final {
  using V = typename L::V;
  static constexpr std::size_t Lanes = L::Lanes;
  static constexpr int Passes = 8;       // of eight steps, per block
  static constexpr int LaterQuads = 12;  // quads 4 to 15, made from earlier ones

  // K + W of the blocks: entry q holds words 4q..4q+3 of each block in turn.
  using TWords = V[16];

  static V Ror(V x, int n) { return L::Or(L::Srl32(x, n), L::Sll32(x, 32 - n)); }
  static V SmallSigma0(V x) { return L::Xor(L::Xor(Ror(x, 7), Ror(x, 18)), L::Srl32(x, 3)); }
  // sigma1 of the words doubled as (w, w) into 64-bit lanes; the result sits
  // in the low word of each lane.
  static V SmallSigma1Doubled(V xx) { return L::Xor(L::Xor(L::Srl64(xx, 17), L::Srl64(xx, 19)), L::Srl32(xx, 10)); }
  static V KQuad(int q) { return L::Splat(_mm_load_si128(reinterpret_cast<const __m128i*>(Sha256K + 4 * q))); }

  struct TSchedule final {
    V X[4];  // the last sixteen words of each block, as four quads, quad q in slot q % 4
    V* Out;

    // Words 0-15: the blocks' own, read big-endian. A block pointer may
    // repeat when fewer blocks remain than lanes; its lane's words then go unused.
    void Begin(const std::uint8_t* const* block, TWords& out) {
      const V swap = L::Splat(_mm_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3));
      Out = out;
      for (int q = 0; q < 4; ++q) {
        X[q] = L::ShuffleBytes(L::Load(block, 16 * q), swap);
        Out[q] = L::Add32(X[q], KQuad(q));
      }
    }

    // Quad q (4 to 15), a constant once the caller is unrolled, so X stays in registers.
    void Next(int q) {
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
      X[q % 4] = L::Add32(w, highTwo);
      Out[q] = L::Add32(X[q % 4], KQuad(q));
    }

    void Finish() {
      for (int q = 4; q < 16; ++q) Next(q);
    }
  };

  // The 64 steps of lane `lane`. With Interleave, the later quads of the next
  // schedule are spread evenly over the passes of all lanes, and this lane
  // makes its share. Inlined, so that every index is a constant.
  template <bool Interleave, std::size_t Lane>
  [[gnu::always_inline]] static void Steps(std::uint32_t (&chain)[8], const TWords& words, TSchedule& next) {
    const auto* kw = reinterpret_cast<const std::uint32_t*>(words) + 4 * Lane;
    std::uint32_t a = chain[0], b = chain[1], c = chain[2], d = chain[3];
    std::uint32_t e = chain[4], f = chain[5], g = chain[6], h = chain[7];
    std::uint32_t bc = b ^ c;
#pragma GCC unroll 8
    for (int pass = 0; pass < Passes; ++pass) {
      if (Interleave) {
        const int global = static_cast<int>(Lane) * Passes + pass, all = static_cast<int>(Lanes) * Passes;
        for (int i = LaterQuads * global / all; i < LaterQuads * (global + 1) / all; ++i) next.Next(4 + i);
      }
      // Steps 8 * pass + i: quad 2 * pass + i / 4, word i % 4 of this lane.
      const std::uint32_t* at = kw + 2 * pass * 4 * Lanes;
      sha2::EightSteps(a, b, c, d, e, f, g, h, bc, [at](int i) { return at[(i / 4) * 4 * Lanes + i % 4]; });
    }
    sha2::AddWorkingWords(chain, a, b, c, d, e, f, g, h);
  }

  template <std::size_t... Lane>
  [[gnu::always_inline]] static void AllLanes(std::uint32_t (&chain)[8], const TWords& words, TSchedule& next,
                                              std::index_sequence<Lane...>) {
    (Steps<true, Lane>(chain, words, next), ...);
  }

  template <std::size_t... Lane>
  static void FirstLanes(std::uint32_t (&chain)[8], const TWords& words, TSchedule& next, std::size_t count,
                         std::index_sequence<Lane...>) {
    ((Lane < count ? Steps<false, Lane>(chain, words, next) : void()), ...);
  }

  static void PickBlocks(const std::uint8_t* blocks, std::size_t n, const std::uint8_t* (&block)[Lanes]) {
    for (std::size_t j = 0; j < Lanes; ++j) block[j] = blocks + 64 * (j < n ? j : n - 1);
  }

  static void Compress(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    if (count == 0) return;
    std::uint32_t chain[8];
    for (int i = 0; i < 8; ++i) chain[i] = state[i];
    TWords words[2];
    int current = 0;
    TSchedule schedule;
    const std::uint8_t* block[Lanes];
    PickBlocks(blocks, count, block);
    schedule.Begin(block, words[current]);
    schedule.Finish();
    for (; count > Lanes; count -= Lanes, blocks += Lanes * 64) {
      PickBlocks(blocks + Lanes * 64, count - Lanes, block);
      schedule.Begin(block, words[current ^ 1]);
      AllLanes(chain, words[current], schedule, std::make_index_sequence<Lanes>{});
      current ^= 1;
    }
    FirstLanes(chain, words[current], schedule, count, std::make_index_sequence<Lanes>{});
    for (int i = 0; i < 8; ++i) state[i] = chain[i];
  }
};

}  // namespace sha256
}  // namespace
