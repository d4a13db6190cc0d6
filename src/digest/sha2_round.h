#pragma once
// The SHA-256 and SHA-512 step (FIPS 180-4, 6.2.2 and 6.4.2): one step on
// 32-bit or 64-bit words, which differ only in their rotation amounts. Shared
// by the portable compressions (sha256.cpp, sha512.cpp) and the vector ones
// (sha256_lanes.h, sha512_lanes.h, sha512_avx512.cpp). Everything here has
// internal linkage on purpose: each file keeps its own copy, compiled for its
// own instruction set, so that the linker can never hand the portable path a
// body built for BMI2 or AVX-512.

#include <cstdint>

namespace {
namespace sha2 {

// Written out rather than std::rotr, so that no shared inline body exists.
inline std::uint32_t Ror(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
inline std::uint64_t Ror(std::uint64_t x, int n) { return (x >> n) | (x << (64 - n)); }

// Ror(x, R1) ^ Ror(x, R2) ^ Ror(x, R3), with R1 < R2 < R3.
template <int R1, int R2, int R3, class TWord>
inline TWord ThreeRotations(TWord x) {
#ifdef __BMI2__
  // rorx rotates into a new register: three rotations side by side.
  return Ror(x, R1) ^ Ror(x, R2) ^ Ror(x, R3);
#else
  // A rotation overwrites its operand, so side by side each needs a copy
  // first; nested, the same sums need two copies fewer.
  return Ror(Ror(Ror(x, R3 - R2) ^ x, R2 - R1) ^ x, R1);
#endif
}

// FIPS 180-4, 4.1.2 (SHA-256) and 4.1.3 (SHA-512).
inline std::uint32_t BigSigma0(std::uint32_t a) { return ThreeRotations<2, 13, 22>(a); }
inline std::uint32_t BigSigma1(std::uint32_t e) { return ThreeRotations<6, 11, 25>(e); }
inline std::uint64_t BigSigma0(std::uint64_t a) { return ThreeRotations<28, 34, 39>(a); }
inline std::uint64_t BigSigma1(std::uint64_t e) { return ThreeRotations<14, 18, 41>(e); }

// One step, with the working words named where they stand in it; the caller
// rotates the names from step to step, so no word is ever moved. c is not
// needed: Maj is taken as b ^ ((a ^ b) & (b ^ c)), and this step's a ^ b is
// the next step's b ^ c, so `bc` carries it over and saves an operation.
template <class TWord>
inline void Step(TWord a, TWord b, TWord& d, TWord e, TWord f, TWord g, TWord& h, TWord& bc, TWord kw) {
  h += kw + (g ^ (e & (f ^ g))) + BigSigma1(e);
  d += h;
  const TWord ab = a ^ b;
  h += BigSigma0(a) + (b ^ (ab & bc));
  bc = ab;
}

// Eight steps bring the working words back to their places; kw(i) gives K + W
// for the i-th of them.
template <class TWord, class KW>
inline void EightSteps(TWord& a, TWord& b, TWord& c, TWord& d, TWord& e, TWord& f, TWord& g, TWord& h, TWord& bc,
                       KW kw) {
  Step(a, b, d, e, f, g, h, bc, kw(0));
  Step(h, a, c, d, e, f, g, bc, kw(1));
  Step(g, h, b, c, d, e, f, bc, kw(2));
  Step(f, g, a, b, c, d, e, bc, kw(3));
  Step(e, f, h, a, b, c, d, bc, kw(4));
  Step(d, e, g, h, a, b, c, bc, kw(5));
  Step(c, d, f, g, h, a, b, bc, kw(6));
  Step(b, c, e, f, g, h, a, bc, kw(7));
}

// Adds a block's final working words into the chaining value.
template <class TWord>
inline void AddWorkingWords(TWord (&chain)[8], TWord a, TWord b, TWord c, TWord d, TWord e, TWord f, TWord g, TWord h) {
  chain[0] += a;
  chain[1] += b;
  chain[2] += c;
  chain[3] += d;
  chain[4] += e;
  chain[5] += f;
  chain[6] += g;
  chain[7] += h;
}

// The working words of one block's steps, kept between calls of Passes when
// a compression runs the steps in a loop rather than in one stretch.
template <class TWord>
struct TWorkingWords final {
  TWord a, b, c, d, e, f, g, h;
  TWord bc;  // b ^ c, carried from step to step (see Step)

  explicit TWorkingWords(const TWord (&chain)[8])
      : a(chain[0]),
        b(chain[1]),
        c(chain[2]),
        d(chain[3]),
        e(chain[4]),
        f(chain[5]),
        g(chain[6]),
        h(chain[7]),
        bc(chain[1] ^ chain[2]) {}
  void AddTo(TWord (&chain)[8]) const { AddWorkingWords(chain, a, b, c, d, e, f, g, h); }
};

// Count passes of eight steps, beforePass(pass) called before each; kw(t)
// gives K + W of step t, counted from the first of these passes.
template <int Count, class TWord, class KW, class BeforePass>
[[gnu::always_inline]] inline void Passes(TWorkingWords<TWord>& w, KW kw, BeforePass beforePass) {
#pragma GCC unroll 10
  for (int pass = 0; pass < Count; ++pass) {
    beforePass(pass);
    EightSteps(w.a, w.b, w.c, w.d, w.e, w.f, w.g, w.h, w.bc, [kw, pass](int i) { return kw(8 * pass + i); });
  }
}

// The steps of one block, for the vector compressions' driver (sha_lanes.h):
// Count passes of eight steps, beforePass(pass) called before each; kw(t)
// gives K + W of step t.
template <int Count, class TWord, class KW, class BeforePass>
[[gnu::always_inline]] inline void BlockSteps(TWord (&chain)[8], KW kw, BeforePass beforePass) {
  TWorkingWords<TWord> w(chain);
  Passes<Count>(w, kw, beforePass);
  w.AddTo(chain);
}

}  // namespace sha2
}  // namespace
