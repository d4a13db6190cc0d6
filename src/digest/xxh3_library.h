#pragma once
// libxxhash's code itself, inlined into the file that includes this, and
// built for whatever instruction set that file is compiled for: its vector
// code picks SSE2, AVX2 or AVX-512 from the compiler's flags.

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <cstdint>

namespace {

void Xxh3Update(void* state, const void* data, std::size_t byteCount) {
  XXH3_128bits_update(static_cast<XXH3_state_t*>(state), data, byteCount);
}

// The canonical form is big-endian, high half first: what xxhsum prints.
void Xxh3Digest(const void* state, std::uint8_t* digest) {
  XXH128_canonical_t canonical;
  XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(static_cast<const XXH3_state_t*>(state)));
  static_assert(sizeof canonical.digest == 16);
  for (std::size_t i = 0; i < sizeof canonical.digest; ++i) digest[i] = canonical.digest[i];
}

}  // namespace
