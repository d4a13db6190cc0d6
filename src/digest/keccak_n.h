#pragma once
// The Keccak sponge over Keccak-f[1600] with the original multi-rate padding
// (pad10*1, no domain bits): Keccak-256 is Keccak with 256 output bits, not
// SHA3-256. It stands outside the registry and counts lengths in bits.

#include <cstdint>

using TKeccakResult = std::uint32_t;
inline constexpr TKeccakResult krSuccess = 0;
inline constexpr TKeccakResult krFail = 1;
inline constexpr TKeccakResult krBadHashLength = 2;

struct TKeccakState {
  std::uint8_t Lanes[200];   // 25 lanes, lane x + 5y at byte 8(x + 5y), each 8 bytes little-endian
  std::uint8_t Queue[192];   // absorbing: bits waiting for a block; squeezing: current output block
  std::int32_t Rate;         // r, bits per block
  std::int32_t Capacity;     // c = 1600 - r
  std::int32_t QueuedBits;   // bits held in Queue while absorbing
  std::int32_t OutputBits;   // output length of KeccakFinal; 0 when none is fixed
  std::int32_t SqueezeBits;  // bits of the current output block not yet handed out
  std::uint32_t Squeezing;   // 0 while absorbing, 1 once padded
};

TKeccakResult KeccakInit(TKeccakState& state, std::int32_t hashBits);
TKeccakResult KeccakUpdate(TKeccakState& state, const void* data, std::int32_t bitLength);
TKeccakResult KeccakFinal(TKeccakState& state, std::uint8_t* digest);
