#pragma once
// The digests as the tests see them: one way to digest a message in pieces,
// whether the digest is registered, is Keccak-256 or BLAKE3, or keeps a state of its own.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "digest/cpu.h"
#include "digest/hash.h"

struct TTestAlgo {
  std::string_view Name;    // as test names show it
  TDigestAlgo Algo;         // 0 for Keccak-256
  int BlockLength;          // bytes (BLAKE3: a chunk)
  int DigestLength;         // bytes
  int LengthThreshold;      // a message tail this long needs one more block (Keccak: rate - 1; BLAKE3: a block)
  const char* OpenSslName;  // libcrypto's name; Keccak-256 and BLAKE3 use the test's own code
};

// Test names show the algorithm, not the record's bytes.
inline void PrintTo(const TTestAlgo& algo, std::ostream* os) { *os << algo.Name; }

const std::vector<TTestAlgo>& AllTestAlgos();
const TTestAlgo& TestAlgoNamed(std::string_view name);

// The digest of `data`, fed in pieces of `piece` bytes (the last may be shorter);
std::vector<std::uint8_t> DigestOf(const TTestAlgo& algo, const std::vector<std::uint8_t>& data,
                                   std::size_t piece = SIZE_MAX);

// libcrypto's digest of the same data (SHA3-256 is not Keccak-256, so Keccak
// has none here, BLAKE3 is not in libcrypto, and XXH3-128 has libxxhash's
// one-shot function).
std::vector<std::uint8_t> ReferenceDigestOf(const TTestAlgo& algo, const std::vector<std::uint8_t>& data);

std::string Hex(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> Bytes(std::string_view text);
std::vector<std::uint8_t> RandomBytes(std::size_t n, std::uint32_t seed);

// A processor class the tests stand in for by hiding features of this one.
struct TCpuTier {
  std::string_view Name;
  std::string_view Mask;  // the VELTRANE_CPU_MASK that makes it
  TCpuFeatures Offered;
};

// The tiers this machine and build can run, each with a different set of
// forms: always the portable one (every feature hidden), and then as many of
// SSE4.1 only, no SHA-NI and no AVX-512, no AVX-512, and everything, as differ.
std::vector<TCpuTier> CpuTiers();

// Runs, for the life of the scope, the most specialised form of every digest
// that the tier allows; afterwards the program's own choice again.
class TBackendScope final {
 public:
  explicit TBackendScope(const TCpuTier& tier);
  ~TBackendScope();
  TBackendScope(const TBackendScope&) = delete;
  TBackendScope& operator=(const TBackendScope&) = delete;
};

// The plain Keccak-256 sponge the tests measure the module against: 64-bit
// lanes, loops as the Keccak reference gives them, nothing clever.
std::vector<std::uint8_t> ReferenceKeccak256(const std::vector<std::uint8_t>& data);

// BLAKE3 as its definition reads: the tree built top down, the left subtree
// the largest power of two of chunks short of the whole, the message
// permuted between rounds. Nothing shared with the module's code.
std::vector<std::uint8_t> ReferenceBlake3(const std::vector<std::uint8_t>& data);

// The same sponge over a message already padded to whole 136-byte blocks,
// squeezed for `outputBytes` bytes, so tests can state the padding by hand.
std::vector<std::uint8_t> ReferenceKeccakSponge(const std::vector<std::uint8_t>& padded, std::size_t outputBytes);
