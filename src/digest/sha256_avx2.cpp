// SHA-256 compression for processors with AVX2 and BMI2 but no SHA
// extensions: the schedules of two blocks at a time in YMM halves, the steps
// with BMI2's three-operand rotations.
#include "sha256_lanes.h"
#include "sha_vector.h"
#include "ymm_lanes.h"

void Sha256CompressAvx2(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  TLaneDriver<sha256::TLanes<TYmmLanes>>::Compress(state, blocks, count);
}
