#pragma once
// The SHA-1 step (FIPS 180-4, 4.1.1 and 6.1.2), shared by the portable
// compression in sha1.cpp and the AVX2 one in sha1_avx2.cpp. Everything here
// has internal linkage on purpose: each file keeps its own copy, compiled for
// its own instruction set, so that the linker can never hand the portable
// path a body built for BMI2.

#include <cstdint>

namespace {
namespace sha1 {

// The four groups' constants, FIPS 180-4, 4.2.1.
constexpr std::uint32_t K[4] = {0x5a827999, 0x6ed9eba1, 0x8f1bbcdc, 0xca62c1d6};

// Written out rather than std::rotl, so that no shared inline body exists.
inline std::uint32_t Rol(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Majority is a sum of two disjoint bit sets, so its terms can be added
// separately, off each other's chain.
inline std::uint32_t Choose(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return z ^ (x & (y ^ z)); }
inline std::uint32_t Parity(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
inline std::uint32_t Majority(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & y) + (z & (x ^ y)); }

using TFunction = std::uint32_t (*)(std::uint32_t, std::uint32_t, std::uint32_t);

// One step; kw is the schedule word with the group's constant already added.
template <TFunction Fn>
inline void Step(std::uint32_t a, std::uint32_t& b, std::uint32_t c, std::uint32_t d, std::uint32_t& e,
                 std::uint32_t kw) {
  // a, the newest word, comes last so the other terms are summed while it is made.
  e += kw + Fn(b, c, d);
  e += Rol(a, 5);
  b = Rol(b, 30);
}

// Steps t to t + 4; five steps bring the working words back to their places,
// so nothing is moved between steps. kw(t) gives K + W of step t.
template <TFunction Fn, class KW>
inline void FiveSteps(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d, std::uint32_t& e, int t,
                      KW kw) {
  Step<Fn>(a, b, c, d, e, kw(t));
  Step<Fn>(e, a, b, c, d, kw(t + 1));
  Step<Fn>(d, e, a, b, c, kw(t + 2));
  Step<Fn>(c, d, e, a, b, kw(t + 3));
  Step<Fn>(b, c, d, e, a, kw(t + 4));
}

// Steps 5 * pass to 5 * pass + 4, with the function of their group.
template <class KW>
inline void Pass(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d, std::uint32_t& e, int pass,
                 KW kw) {
  const int t = 5 * pass;
  if (pass < 4)
    FiveSteps<Choose>(a, b, c, d, e, t, kw);
  else if (pass < 8)
    FiveSteps<Parity>(a, b, c, d, e, t, kw);
  else if (pass < 12)
    FiveSteps<Majority>(a, b, c, d, e, t, kw);
  else
    FiveSteps<Parity>(a, b, c, d, e, t, kw);
}

}  // namespace sha1
}  // namespace
