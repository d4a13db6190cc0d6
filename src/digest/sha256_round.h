#pragma once
// The SHA-256 step (FIPS 180-4, 4.1.2 and 6.2.2), shared by the portable
// compression in sha256.cpp and the AVX2 one in sha256_avx2.cpp. Everything
// here has internal linkage on purpose: each file keeps its own copy,
// compiled for its own instruction set, so that the linker can never hand the
// portable path a body built for BMI2.

#include <cstdint>

namespace {
namespace sha256 {

// Written out rather than std::rotr, so that no shared inline body exists.
inline std::uint32_t Ror(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

#ifdef __BMI2__
// rorx rotates into a new register: three rotations side by side.
inline std::uint32_t BigSigma0(std::uint32_t a) { return Ror(a, 2) ^ Ror(a, 13) ^ Ror(a, 22); }
inline std::uint32_t BigSigma1(std::uint32_t e) { return Ror(e, 6) ^ Ror(e, 11) ^ Ror(e, 25); }
#else
// A rotation overwrites its operand, so side by side each needs a copy
// first; nested, the same sums need two copies fewer.
inline std::uint32_t BigSigma0(std::uint32_t a) { return Ror(Ror(Ror(a, 9) ^ a, 11) ^ a, 2); }
inline std::uint32_t BigSigma1(std::uint32_t e) { return Ror(Ror(Ror(e, 14) ^ e, 5) ^ e, 6); }
#endif

// One step, with the working words named where they stand in it; the caller
// rotates the names from step to step, so no word is ever moved. c is not
// needed: Maj is taken as b ^ ((a ^ b) & (b ^ c)), and this step's a ^ b is
// the next step's b ^ c, so `bc` carries it over and saves an operation.
inline void Step(std::uint32_t a, std::uint32_t b, std::uint32_t& d, std::uint32_t e, std::uint32_t f, std::uint32_t g,
                 std::uint32_t& h, std::uint32_t& bc, std::uint32_t kw) {
  h += kw + (g ^ (e & (f ^ g))) + BigSigma1(e);
  d += h;
  const std::uint32_t ab = a ^ b;
  h += BigSigma0(a) + (b ^ (ab & bc));
  bc = ab;
}

// Eight steps bring the working words back to their places; kw(i) gives K + W
// for the i-th of them.
template <class KW>
inline void EightSteps(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d, std::uint32_t& e,
                       std::uint32_t& f, std::uint32_t& g, std::uint32_t& h, std::uint32_t& bc, KW kw) {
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
inline void AddWorkingWords(std::uint32_t (&chain)[8], std::uint32_t a, std::uint32_t b, std::uint32_t c,
                            std::uint32_t d, std::uint32_t e, std::uint32_t f, std::uint32_t g, std::uint32_t h) {
  chain[0] += a;
  chain[1] += b;
  chain[2] += c;
  chain[3] += d;
  chain[4] += e;
  chain[5] += f;
  chain[6] += g;
  chain[7] += h;
}

}  // namespace sha256
}  // namespace
