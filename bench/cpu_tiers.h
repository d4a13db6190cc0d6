#pragma once
// The tiers of processor features the digest benchmarks measure at: each
// hides the same features from our code (VELTRANE_CPU_MASK) and from
// libcrypto (OPENSSL_ia32cap), so that a peer is held to what we may use.

#include <vector>

struct TCpuTier {
  const char* Name;
  const char* Mask;        // VELTRANE_CPU_MASK
  const char* OpenSslCap;  // OPENSSL_ia32cap; empty: left unset
};

// The tiers this processor can stand in for, the fullest first; a tier whose
// mask leaves the same features as one before it is left out.
std::vector<TCpuTier> TiersOfThisProcessor();

// Sets both variables for `tier` in this process's environment, for its
// children and for itself when read before first use.
void EnterTier(const TCpuTier& tier);

// "name: VELTRANE_CPU_MASK=... OPENSSL_ia32cap=..." as a table's heading.
void PrintTierHeading(const TCpuTier& tier);
