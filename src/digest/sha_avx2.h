#pragma once
// The AVX2 compressions of SHA-1, SHA-256 and SHA-512 (sha1_avx2.cpp,
// sha256_avx2.cpp, sha512_avx2.cpp), present only in builds with
// VELTRANE_NATIVE_DIGESTS: the message schedules of two blocks at a time in
// vector registers, the steps in scalar ones with BMI2's rotations.

#include <cstddef>
#include <cstdint>

#include "cpu.h"

void Sha1CompressAvx2(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
void Sha256CompressAvx2(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
void Sha512CompressAvx2(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
// The same for processors with SSSE3 only, one block at a time.
void Sha1CompressSsse3(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
void Sha256CompressSsse3(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);

inline bool CpuRunsAvx2(const TCpuFeatures& cpu) { return cpu.Avx2 && cpu.Bmi2; }
inline bool CpuRunsSsse3(const TCpuFeatures& cpu) { return cpu.Ssse3; }
