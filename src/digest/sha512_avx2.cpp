// SHA-512 compression for processors with AVX2 and BMI2 but without AVX-512:
// the schedules of two blocks at a time in YMM halves, the steps with BMI2's
// three-operand rotations.
#include "sha512_lanes.h"
#include "sha_vector.h"
#include "ymm_lanes.h"

void Sha512CompressAvx2(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  TLaneDriver<sha512::TLanes<TYmmLanes>>::Compress(state, blocks, count);
}
