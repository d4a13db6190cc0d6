#pragma once
// What the processor offers the digest code, read once with CPUID.

struct TCpuFeatures {
  bool Ssse3 = false;
  bool Sse41 = false;
  bool ShaNi = false;
  bool Avx2 = false;  // with the OS saving the YMM registers
  bool Bmi2 = false;
  bool Avx512 = false;  // F, VL and BW, with the OS saving the ZMM registers
  bool Vbmi = false;    // AVX-512 byte permutes (vpermb, vpermi2b)
  bool Gfni = false;    // Galois-field affine transforms
};

const TCpuFeatures& CpuFeatures();
