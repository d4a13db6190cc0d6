#include "cpu_tiers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "digest/cpu.h"

namespace {

// OPENSSL_ia32cap: the first word is CPUID 1's EDX (low half) and ECX (high
// half), the second CPUID 7's EBX and ECX. Hidden are AVX-512 F, DQ, IFMA, PF,
// ER, CD, BW and VL (0xdc230000); SHA (0x20000000); AVX2, BMI1, BMI2 and ADX
// (0x00080128); and AVX itself (bit 60 of the first word).
constexpr TCpuTier Tiers[] = {
    {"all features", "", ""},
    {"no AVX-512", "avx512", ":~0xdc230000"},
    {"no SHA-NI, no AVX-512", "shani,avx512", ":~0xfc230000"},
    {"SSE4.1 only", "shani,avx2,bmi2", "~0x1000000000000000:~0xfc2b0128"},
};

bool SameFeatures(const TCpuFeatures& a, const TCpuFeatures& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

std::vector<TCpuTier> TiersOfThisProcessor() {
  std::vector<TCpuTier> tiers;
  std::vector<TCpuFeatures> seen;
  for (const TCpuTier& tier : Tiers) {
    TCpuFeatures offered = CpuFeatures();
    std::string error;
    HideCpuFeatures(offered, tier.Mask, error);
    if (std::any_of(seen.begin(), seen.end(), [&](const TCpuFeatures& f) { return SameFeatures(f, offered); }))
      continue;
    seen.push_back(offered);
    tiers.push_back(tier);
  }
  return tiers;
}

void EnterTier(const TCpuTier& tier) {
  setenv("VELTRANE_CPU_MASK", tier.Mask, 1);
  // An empty OPENSSL_ia32cap would read as no features at all.
  if (*tier.OpenSslCap != '\0')
    setenv("OPENSSL_ia32cap", tier.OpenSslCap, 1);
  else
    unsetenv("OPENSSL_ia32cap");
}

void PrintTierHeading(const TCpuTier& tier) {
  std::printf("\n%s: VELTRANE_CPU_MASK=\"%s\" OPENSSL_ia32cap=\"%s\"%s\n", tier.Name, tier.Mask, tier.OpenSslCap,
              *tier.OpenSslCap == '\0' ? " (unset)" : "");
}
