#pragma once
// What the processor offers the digest code, read once with CPUID.

struct TCpuFeatures {
  bool Ssse3 = false;
  bool Sse41 = false;
  bool ShaNi = false;
  bool Avx2 = false;   // with the OS saving the YMM registers
  bool Bmi2 = false;
  bool Avx512 = false; // F, VL and BW, with the OS saving the ZMM registers
};

const TCpuFeatures& CpuFeatures();
