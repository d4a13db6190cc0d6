#pragma once
// The SHA compressions with their message schedules in vector registers and
// their steps in scalar ones, for processors without the SHA extensions:
// AVX2 with BMI2's rotations (sha1_avx2.cpp, sha256_avx2.cpp, sha512_avx2.cpp)
// and SSSE3 (sha1_ssse3.cpp, sha256_ssse3.cpp, sha512_ssse3.cpp). Present only in builds with
// VELTRANE_NATIVE_DIGESTS.

#include <cstddef>
#include <cstdint>

#include "cpu.h"

void Sha1CompressAvx2(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
void Sha256CompressAvx2(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
void Sha512CompressAvx2(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
// The same for processors with SSSE3 only, one block at a time.
void Sha1CompressSsse3(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
void Sha256CompressSsse3(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
void Sha512CompressSsse3(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);

inline bool CpuRunsAvx2(const TCpuFeatures& cpu) { return cpu.Avx2 && cpu.Bmi2; }
inline bool CpuRunsSsse3(const TCpuFeatures& cpu) { return cpu.Ssse3; }
