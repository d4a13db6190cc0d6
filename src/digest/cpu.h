#pragma once
// What the processor offers the digest code, read once with CPUID, and the
// features a user or a benchmark hides from the choice of code.

#include <string>
#include <string_view>

struct TCpuFeatures {
  bool Ssse3 = false;
  bool Sse41 = false;
  bool ShaNi = false;
  bool Avx2 = false;    // with the OS saving the YMM registers
  bool Bmi2 = false;    // and BMI1 (andn), which every processor with BMI2 has
  bool Avx512 = false;  // F, VL and BW, with the OS saving the ZMM registers
  bool Vbmi = false;    // AVX-512 byte permutes (vpermb, vpermi2b)
  bool Gfni = false;    // Galois-field affine transforms
};

// The processor's features as CPUID reports them.
const TCpuFeatures& CpuFeatures();

// `features` without those named in `mask`, a comma-separated list of shani,
// avx512, gfni, avx2, bmi2, sse41 and ssse3 (any case, blanks ignored). A
// hidden feature also hides those that no processor has without it, so that
// "avx2" takes AVX-512 with it. Returns false, with `error` naming the
// unknown words, when some word is none of these; the known ones are hidden still.
bool HideCpuFeatures(TCpuFeatures& features, std::string_view mask, std::string& error);

// The features the program may use: CpuFeatures() less the VELTRANE_CPU_MASK
// environment setting, read once. A word in it that names no feature is
// reported on standard error, once.
const TCpuFeatures& OfferedCpuFeatures();
