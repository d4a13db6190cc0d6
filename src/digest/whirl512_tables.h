#pragma once
// Whirlpool's constants, built at compile time from the construction its
// designers give (the final version, as in ISO/IEC 10118-3). Shared by the
// portable code in whirl512.cpp and the GFNI code in whirl512_gfni.cpp;
// everything has internal linkage so that each file keeps its own copy.

#include <cstdint>

namespace {
namespace whirlpool {

struct TSBox final {
  std::uint8_t Value[256];
};

// The S-box of Whirlpool-T and the final version: each input's nibbles go
// through the mini-boxes E and E^-1, meet in the mini-box R, and come out
// through E and E^-1 again.
constexpr TSBox MakeSBox() {
  constexpr std::uint8_t E[16] = {0x1, 0xB, 0x9, 0xC, 0xD, 0x6, 0xF, 0x3, 0xE, 0x8, 0x7, 0x4, 0xA, 0x2, 0x5, 0x0};
  constexpr std::uint8_t R[16] = {0x7, 0xC, 0xB, 0xD, 0xE, 0x4, 0x9, 0xF, 0x6, 0x3, 0x8, 0xA, 0x2, 0x5, 0x1, 0x0};
  std::uint8_t inverse[16]{};
  for (int i = 0; i < 16; ++i) inverse[E[i]] = static_cast<std::uint8_t>(i);
  TSBox s{};
  for (int x = 0; x < 256; ++x) {
    const int high = E[x >> 4], low = inverse[x & 15], mixed = R[high ^ low];
    s.Value[x] = static_cast<std::uint8_t>(E[high ^ mixed] << 4 | inverse[low ^ mixed]);
  }
  return s;
}
constexpr TSBox SBox = MakeSBox();

// Whirlpool-0 had a random S-box; this one must start as the standard's does.
static_assert(SBox.Value[0] == 0x18 && SBox.Value[1] == 0x23 && SBox.Value[2] == 0xC6 && SBox.Value[3] == 0xE8 &&
              SBox.Value[4] == 0x87 && SBox.Value[5] == 0xB8 && SBox.Value[6] == 0x01 && SBox.Value[7] == 0x4F);

// Product in GF(2^8) with the reduction polynomial x^8 + x^4 + x^3 + x^2 + 1.
constexpr std::uint8_t Mul(std::uint8_t x, std::uint8_t c) {
  std::uint8_t product = 0;
  for (; c != 0; c >>= 1) {
    if (c & 1) product ^= x;
    x = static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1D : 0));
  }
  return product;
}

// First row of the circulant diffusion matrix cir(1, 1, 4, 1, 8, 5, 2, 9);
// row k is this one rotated k places to the right. (Whirlpool-0 and
// Whirlpool-T used cir(1, 1, 3, 1, 5, 8, 9, 5).)
constexpr std::uint8_t DiffusionRow[8] = {1, 1, 4, 1, 8, 5, 2, 9};

constexpr int Rounds = 10;

// Matrix rows are held as 64-bit words whose byte j (counted from the least
// significant) is column j, so that loading the state's bytes little-endian
// gives the rows. Row 0 of each round's constant holds S-box entries 8r to
// 8r + 7 in round r (counted from 0); the constants' other rows are zero.
struct TRoundConstants final {
  std::uint64_t Row0[Rounds];
};
constexpr TRoundConstants MakeRoundConstants() {
  TRoundConstants rc{};
  for (int r = 0; r < Rounds; ++r)
    for (int j = 0; j < 8; ++j) rc.Row0[r] |= static_cast<std::uint64_t>(SBox.Value[8 * r + j]) << (8 * j);
  return rc;
}
constexpr TRoundConstants RoundConstants = MakeRoundConstants();

}  // namespace whirlpool
}  // namespace
