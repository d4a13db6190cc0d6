// Keccak-f[1600] on 64-bit lanes, for any processor.
#include "keccak_f1600.h"

#include "keccak_rounds.h"

void KeccakAbsorbPortable(std::uint8_t* lanes, const std::uint8_t* blocks, std::size_t count, int rateLanes) {
  keccak::Absorb<true>(lanes, blocks, count, rateLanes);
}
