#pragma once
// The SHA extensions' compressions of SHA-1 and SHA-256 (sha1_shani.cpp,
// sha256_shani.cpp), present only in builds with VELTRANE_NATIVE_DIGESTS.

#include <cstddef>
#include <cstdint>

#include "cpu.h"

void Sha1CompressShaNi(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
void Sha256CompressShaNi(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);

// Besides the SHA instructions the code shuffles bytes (SSSE3) and blends
// and extracts words (SSE4.1).
inline bool CpuRunsShaNi(const TCpuFeatures& cpu) { return cpu.ShaNi && cpu.Sse41 && cpu.Ssse3; }
