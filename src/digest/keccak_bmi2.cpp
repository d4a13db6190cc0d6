// Keccak-f[1600] for processors with BMI2: the portable rounds, compiled for rorx.
#include "keccak_f1600.h"
#include "keccak_rounds.h"

void KeccakAbsorbBmi2(std::uint8_t* lanes, const std::uint8_t* blocks, std::size_t count, int rateLanes) {
  keccak::Absorb(lanes, blocks, count, rateLanes);
}
