#pragma once
// Keccak-f[1600] as the sponge uses it: blocks are combined into the state
// and permuted in one call, so the state stays in registers across a run of
// blocks instead of going back to memory after each one.

#include <cstddef>
#include <cstdint>

inline constexpr int KeccakLaneCount = 25;

// Iota's constants, one per round.
inline constexpr std::uint64_t KeccakRoundConstants[24] = {
    0x0000000000000001, 0x0000000000008082, 0x800000000000808a, 0x8000000080008000, 0x000000000000808b,
    0x0000000080000001, 0x8000000080008081, 0x8000000000008009, 0x000000000000008a, 0x0000000000000088,
    0x0000000080008009, 0x000000008000000a, 0x000000008000808b, 0x800000000000008b, 0x8000000000008089,
    0x8000000000008003, 0x8000000000008002, 0x8000000000000080, 0x000000000000800a, 0x800000008000000a,
    0x8000000080008081, 0x8000000000008080, 0x0000000080000001, 0x8000000080008008,
};

// Combines `count` blocks of `rateLanes` lanes each into `lanes` (25 lanes of
// 8 little-endian bytes) by exclusive-or, running the permutation after each
// block. With rateLanes 0 it only permutes, `count` times, and reads no block.
using TKeccakAbsorb = void (*)(std::uint8_t* lanes, const std::uint8_t* blocks, std::size_t count, int rateLanes);

void KeccakAbsorbPortable(std::uint8_t* lanes, const std::uint8_t* blocks, std::size_t count, int rateLanes);
// BMI1 and BMI2, and AVX-512F; present only when the build has CPU-specific code.
void KeccakAbsorbBmi2(std::uint8_t* lanes, const std::uint8_t* blocks, std::size_t count, int rateLanes);
void KeccakAbsorbAvx512(std::uint8_t* lanes, const std::uint8_t* blocks, std::size_t count, int rateLanes);
