#pragma once
// SHA-1 compression with the message schedule in vector registers, one block
// per 128-bit lane, and the steps in scalar registers. L is TXmmLanes (one
// block at a time) or TYmmLanes (two); the including file compiles it for
// that instruction set. Internal linkage, like every such body (see
// sha2_round.h).
//
// The schedule works four words per lane and operation, with the group's
// constant added. For words 16 to 31 the last word of a quad depends on the
// first through w[t-3]; it is first made without that term, which is then
// folded in, rotation being linear over exclusive-or. From word 32 on the
// recurrence applied twice over gives w[t] = rol2(w[t-6] ^ w[t-16] ^ w[t-28]
// ^ w[t-32]), whose terms all lie in earlier quads. The schedule of the next
// blocks is built between the steps of the current ones, where the vector
// units would otherwise sit idle.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <utility>

#include "sha1_round.h"

namespace {
namespace sha1 {

template <class L>
struct TLanes final {
  using V = typename L::V;
  static constexpr std::size_t Lanes = L::Lanes;
  static constexpr int Passes = 16;      // of five steps, per block
  static constexpr int LaterQuads = 16;  // quads 4 to 19, made from earlier ones

  // K + W of the blocks: entry q holds words 4q..4q+3 of each block in turn.
  using TWords = V[20];

  static V Rol(V x, int n) { return L::Or(L::Sll32(x, n), L::Srl32(x, 32 - n)); }
  static V KQuad(int q) { return L::Splat(_mm_set1_epi32(static_cast<int>(K[q / 5]))); }

  struct TSchedule final {
    V X[8];  // the last 32 words of each block, as eight quads, quad q in slot q % 8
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

    // Quad q (4 to 19), a constant once the caller is unrolled, so X stays in registers.
    void Next(int q) {
      const auto x = [this, q](int back) { return X[(q - back) % 8]; };
      V w;
      if (q < 8) {
        // Words t-3 .. t-1 and a zero where w[t] would be.
        const V w3 = L::template ShiftBytesRight<4>(x(1));
        w = Rol(L::Xor(L::Xor(x(4), L::template Alignr<8>(x(3), x(4))), L::Xor(x(2), w3)), 1);
        w = L::Xor(w, Rol(L::template ShiftBytesLeft<12>(w), 1));
      } else {
        // Words t-6 .. t-3 straddle the last two quads.
        const V w6 = L::template Alignr<8>(x(1), x(2));
        w = Rol(L::Xor(L::Xor(w6, x(4)), L::Xor(x(7), x(8))), 2);
      }
      X[q % 8] = w;
      Out[q] = L::Add32(w, KQuad(q));
    }

    void Finish() {
      for (int q = 4; q < 20; ++q) Next(q);
    }
  };

  // The 80 steps of lane `lane`. With Interleave, the later quads of the next
  // schedule are spread evenly over the passes of all lanes, and this lane
  // makes its share. Inlined, so that every index is a constant.
  template <bool Interleave, std::size_t Lane>
  [[gnu::always_inline]] static void Steps(std::uint32_t (&h)[5], const TWords& words, TSchedule& next) {
    const auto* kw = reinterpret_cast<const std::uint32_t*>(words) + 4 * Lane;
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
#pragma GCC unroll 16
    for (int pass = 0; pass < Passes; ++pass) {
      if (Interleave) {
        const int global = static_cast<int>(Lane) * Passes + pass, all = static_cast<int>(Lanes) * Passes;
        for (int i = LaterQuads * global / all; i < LaterQuads * (global + 1) / all; ++i) next.Next(4 + i);
      }
      // Step t: quad t / 4, word t % 4 of this lane.
      Pass(a, b, c, d, e, pass, [kw](int t) { return kw[(t / 4) * 4 * Lanes + t % 4]; });
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
  }

  template <std::size_t... Lane>
  [[gnu::always_inline]] static void AllLanes(std::uint32_t (&h)[5], const TWords& words, TSchedule& next,
                                              std::index_sequence<Lane...>) {
    (Steps<true, Lane>(h, words, next), ...);
  }

  template <std::size_t... Lane>
  static void FirstLanes(std::uint32_t (&h)[5], const TWords& words, TSchedule& next, std::size_t count,
                         std::index_sequence<Lane...>) {
    ((Lane < count ? Steps<false, Lane>(h, words, next) : void()), ...);
  }

  static void PickBlocks(const std::uint8_t* blocks, std::size_t n, const std::uint8_t* (&block)[Lanes]) {
    for (std::size_t j = 0; j < Lanes; ++j) block[j] = blocks + 64 * (j < n ? j : n - 1);
  }

  static void Compress(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    if (count == 0) return;
    std::uint32_t h[5] = {state[0], state[1], state[2], state[3], state[4]};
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
      AllLanes(h, words[current], schedule, std::make_index_sequence<Lanes>{});
      current ^= 1;
    }
    FirstLanes(h, words[current], schedule, count, std::make_index_sequence<Lanes>{});
    for (int i = 0; i < 5; ++i) state[i] = h[i];
  }
};

}  // namespace sha1
}  // namespace
