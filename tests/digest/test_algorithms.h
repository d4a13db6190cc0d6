#pragma once
// The seven digests as the tests see them: one way to digest a message in
// pieces, whether the digest is registered or is Keccak-256.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "digest/hash.h"

struct TTestAlgo {
  std::string_view Name;    // as test names show it
  TDigestAlgo Algo;         // 0 for Keccak-256
  int BlockLength;          // bytes
  int DigestLength;         // bytes
  int LengthThreshold;      // a message tail this long needs one more block (Keccak: rate - 1)
  const char* OpenSslName;  // libcrypto's name; Keccak-256 uses the test's own sponge
};

// Test names show the algorithm, not the record's bytes.
inline void PrintTo(const TTestAlgo& algo, std::ostream* os) { *os << algo.Name; }

const std::vector<TTestAlgo>& AllTestAlgos();
const TTestAlgo& TestAlgoNamed(std::string_view name);

// The digest of `data`, fed in pieces of `piece` bytes (the last may be shorter);
std::vector<std::uint8_t> DigestOf(const TTestAlgo& algo, const std::vector<std::uint8_t>& data,
                                   std::size_t piece = SIZE_MAX);

// libcrypto's digest of the same data (SHA3-256 is not Keccak-256, so Keccak has none here).
std::vector<std::uint8_t> ReferenceDigestOf(const TTestAlgo& algo, const std::vector<std::uint8_t>& data);

std::string Hex(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> Bytes(std::string_view text);
std::vector<std::uint8_t> RandomBytes(std::size_t n, std::uint32_t seed);

// The compression code choices this machine can run: the portable code, and
// the CPU-specific code where the processor and the build have it.
std::vector<bool> BackendChoices();

// Selects the portable or the native code for the life of the scope.
class TBackendScope final {
 public:
  explicit TBackendScope(bool native);
  ~TBackendScope();
  TBackendScope(const TBackendScope&) = delete;
  TBackendScope& operator=(const TBackendScope&) = delete;
};

// The plain Keccak-256 sponge the tests measure the module against: 64-bit
// lanes, loops as the Keccak reference gives them, nothing clever.
std::vector<std::uint8_t> ReferenceKeccak256(const std::vector<std::uint8_t>& data);

// The same sponge over a message already padded to whole 136-byte blocks,
// squeezed for `outputBytes` bytes, so tests can state the padding by hand.
std::vector<std::uint8_t> ReferenceKeccakSponge(const std::vector<std::uint8_t>& padded, std::size_t outputBytes);
