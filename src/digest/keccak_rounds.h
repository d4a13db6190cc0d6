#pragma once
// Keccak-f[1600] on 64-bit lanes, shared by the portable absorb in
// keccak_f1600.cpp and the BMI2 one in keccak_bmi2.cpp.
// Everything here has internal linkage on purpose: each file keeps its own
// copy, compiled for its own instruction set, so that the linker can never
// hand the portable path a body built for BMI2.

#include <bit>
#include <cstddef>
#include <cstdint>

#include "keccak_f1600.h"

namespace {
namespace keccak {

// Written out rather than std::rotl and bytes.h, so that no shared inline body exists.
inline std::uint64_t Rol(std::uint64_t x, int n) { return (x << n) | (x >> (64 - n)); }

// One plain load on little-endian processors: GCC does not see the byte loop
// as one, and vectorises it into shuffles that cost as much as a round.
inline std::uint64_t LoadLane(const std::uint8_t* p) {
  std::uint64_t v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    __builtin_memcpy(&v, p, sizeof v);
  } else {
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  }
  return v;
}

inline void StoreLane(std::uint8_t* p, std::uint64_t v) {
  if constexpr (std::endian::native == std::endian::little) {
    __builtin_memcpy(p, &v, sizeof v);
  } else {
    for (int i = 0; i < 8; ++i, v >>= 8) p[i] = static_cast<std::uint8_t>(v);
  }
}

// Lane complementing (Keccak team, "Keccak implementation overview"): these
// six lanes are held inverted between rounds. Chi's a ^ (~b & c) then becomes
// an AND or an OR with the NOTs folded into the stored polarities, leaving one
// NOT per row instead of five; a search over complement patterns found none
// that does better. The set also makes theta's D[0] and D[3] come out
// inverted, which flips columns 0 and 3 for the round; chi below is written
// for exactly those polarities.
constexpr int ComplementedLanes[] = {1, 2, 8, 12, 17, 20};

// Chi on one row, as the standard gives it: with andn (BMI1) ~b & c is one
// instruction, and complementing saves nothing.
inline void Chi(std::uint64_t* out, std::uint64_t b0, std::uint64_t b1, std::uint64_t b2, std::uint64_t b3,
                std::uint64_t b4) {
  out[0] = b0 ^ (~b1 & b2);
  out[1] = b1 ^ (~b2 & b3);
  out[2] = b2 ^ (~b3 & b4);
  out[3] = b3 ^ (~b4 & b0);
  out[4] = b4 ^ (~b0 & b1);
}

// Ends a row of the round. Without andn every row needs copies of its lanes,
// and GCC, left to interleave the rows, runs out of registers and spills; one
// row at a time keeps each within the sixteen registers and takes a tenth of
// the instructions away. With andn the rows are cheap enough to interleave.
template <bool Complemented>
inline void EndRow() {
#if defined(__GNUC__)
  if constexpr (Complemented) __asm__("" ::: "memory");
#endif
}

// One round from `a` into `e`. Rho and pi are folded into the row gathers:
// each row of the result takes one lane from every row of `a`, rotated.
// Complemented: the six lanes above are held inverted.
template <bool Complemented>
inline void Round(const std::uint64_t* a, std::uint64_t* e, std::uint64_t rc) {
  const std::uint64_t c0 = a[0] ^ a[5] ^ a[10] ^ a[15] ^ a[20];
  const std::uint64_t c1 = a[1] ^ a[6] ^ a[11] ^ a[16] ^ a[21];
  const std::uint64_t c2 = a[2] ^ a[7] ^ a[12] ^ a[17] ^ a[22];
  const std::uint64_t c3 = a[3] ^ a[8] ^ a[13] ^ a[18] ^ a[23];
  const std::uint64_t c4 = a[4] ^ a[9] ^ a[14] ^ a[19] ^ a[24];
  const std::uint64_t d0 = c4 ^ Rol(c1, 1);
  const std::uint64_t d1 = c0 ^ Rol(c2, 1);
  const std::uint64_t d2 = c1 ^ Rol(c3, 1);
  const std::uint64_t d3 = c2 ^ Rol(c4, 1);
  const std::uint64_t d4 = c3 ^ Rol(c0, 1);

  {  // row 0 takes lanes 0, 6, 12, 18, 24
    const std::uint64_t b0 = a[0] ^ d0;
    const std::uint64_t b1 = Rol(a[6] ^ d1, 44);
    const std::uint64_t b2 = Rol(a[12] ^ d2, 43);
    const std::uint64_t b3 = Rol(a[18] ^ d3, 21);
    const std::uint64_t b4 = Rol(a[24] ^ d4, 14);
    if constexpr (Complemented) {
      const std::uint64_t n2 = ~b2;
      e[0] = b0 ^ (b1 | b2) ^ rc;
      e[1] = b1 ^ (n2 | b3);
      e[2] = b2 ^ (b3 & b4);
      e[3] = b3 ^ (b4 | b0);
      e[4] = b4 ^ (b0 & b1);
    } else {
      Chi(e + 0, b0, b1, b2, b3, b4);
      e[0] ^= rc;
    }
  }
  EndRow<Complemented>();
  {  // row 1 takes lanes 3, 9, 10, 16, 22
    const std::uint64_t b0 = Rol(a[3] ^ d3, 28);
    const std::uint64_t b1 = Rol(a[9] ^ d4, 20);
    const std::uint64_t b2 = Rol(a[10] ^ d0, 3);
    const std::uint64_t b3 = Rol(a[16] ^ d1, 45);
    const std::uint64_t b4 = Rol(a[22] ^ d2, 61);
    if constexpr (Complemented) {
      const std::uint64_t n4 = ~b4;
      e[5] = b0 ^ (b1 | b2);
      e[6] = b1 ^ (b2 & b3);
      e[7] = b2 ^ (b3 | n4);
      e[8] = b3 ^ (b4 | b0);
      e[9] = b4 ^ (b0 & b1);
    } else {
      Chi(e + 5, b0, b1, b2, b3, b4);
    }
  }
  EndRow<Complemented>();
  {  // row 2 takes lanes 1, 7, 13, 19, 20
    const std::uint64_t b0 = Rol(a[1] ^ d1, 1);
    const std::uint64_t b1 = Rol(a[7] ^ d2, 6);
    const std::uint64_t b2 = Rol(a[13] ^ d3, 25);
    const std::uint64_t b3 = Rol(a[19] ^ d4, 8);
    const std::uint64_t b4 = Rol(a[20] ^ d0, 18);
    if constexpr (Complemented) {
      const std::uint64_t n3 = ~b3;
      e[10] = b0 ^ (b1 | b2);
      e[11] = b1 ^ (b2 & b3);
      e[12] = b2 ^ (n3 & b4);
      e[13] = n3 ^ (b4 | b0);
      e[14] = b4 ^ (b0 & b1);
    } else {
      Chi(e + 10, b0, b1, b2, b3, b4);
    }
  }
  EndRow<Complemented>();
  {  // row 3 takes lanes 4, 5, 11, 17, 23
    const std::uint64_t b0 = Rol(a[4] ^ d4, 27);
    const std::uint64_t b1 = Rol(a[5] ^ d0, 36);
    const std::uint64_t b2 = Rol(a[11] ^ d1, 10);
    const std::uint64_t b3 = Rol(a[17] ^ d2, 15);
    const std::uint64_t b4 = Rol(a[23] ^ d3, 56);
    if constexpr (Complemented) {
      const std::uint64_t n3 = ~b3;
      e[15] = b0 ^ (b1 & b2);
      e[16] = b1 ^ (b2 | b3);
      e[17] = b2 ^ (n3 | b4);
      e[18] = n3 ^ (b4 & b0);
      e[19] = b4 ^ (b0 | b1);
    } else {
      Chi(e + 15, b0, b1, b2, b3, b4);
    }
  }
  EndRow<Complemented>();
  {  // row 4 takes lanes 2, 8, 14, 15, 21
    const std::uint64_t b0 = Rol(a[2] ^ d2, 62);
    const std::uint64_t b1 = Rol(a[8] ^ d3, 55);
    const std::uint64_t b2 = Rol(a[14] ^ d4, 39);
    const std::uint64_t b3 = Rol(a[15] ^ d0, 41);
    const std::uint64_t b4 = Rol(a[21] ^ d1, 2);
    if constexpr (Complemented) {
      const std::uint64_t n1 = ~b1;
      e[20] = b0 ^ (n1 & b2);
      e[21] = n1 ^ (b2 | b3);
      e[22] = b2 ^ (b3 & b4);
      e[23] = b3 ^ (b4 | b0);
      e[24] = b4 ^ (b0 & b1);
    } else {
      Chi(e + 20, b0, b1, b2, b3, b4);
    }
  }
}

// See KeccakAbsorbPortable.
template <bool Complemented>
inline void Absorb(std::uint8_t* lanes, const std::uint8_t* blocks, std::size_t count, int rateLanes) {
  std::uint64_t a[KeccakLaneCount], e[KeccakLaneCount];
  for (int i = 0; i < KeccakLaneCount; ++i) a[i] = LoadLane(lanes + 8 * i);
  // Input combines into an inverted lane just as well: ~x ^ m == ~(x ^ m).
  if (Complemented)
    for (int i : ComplementedLanes) a[i] = ~a[i];
  for (; count > 0; --count, blocks += 8 * rateLanes) {
    // Unrolled, a lane costs a load and an exclusive-or, not six instructions.
#pragma GCC unroll 8
    for (int i = 0; i < rateLanes; ++i) a[i] ^= LoadLane(blocks + 8 * i);
      // Two rounds per pass, ping-ponging between the arrays, so no round
      // copies. Unrolled further the code grows eightfold and runs no faster.
#pragma GCC unroll 1
    for (int r = 0; r < 24; r += 2) {
      Round<Complemented>(a, e, KeccakRoundConstants[r]);
      Round<Complemented>(e, a, KeccakRoundConstants[r + 1]);
    }
  }
  if (Complemented)
    for (int i : ComplementedLanes) a[i] = ~a[i];
  for (int i = 0; i < KeccakLaneCount; ++i) StoreLane(lanes + 8 * i, a[i]);
}

}  // namespace keccak
}  // namespace
