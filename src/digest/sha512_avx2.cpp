// SHA-512 compression for processors with AVX2 and BMI2 but without AVX-512:
// the schedules of two blocks at a time in YMM halves, the steps with BMI2's
// three-operand rotations.
//
// The steps run in a loop of five passes. Written out in one stretch, as the
// SSSE3 form is, the two lanes' steps made 45 KB of code, more than the
// 32 KiB instruction cache, and took 1.05 to 1.2 times the processor time of
// OpenSSL's AVX2 code; rolled, the code is 7 KB and within 5% of OpenSSL's.
// A loop over whole lanes (13 KB) was slower than either. SHA-256's AVX2
// form stays written out: it is level with OpenSSL's, and in a loop of four
// passes it took 5% more time.
#include "sha512_lanes.h"
#include "sha_vector.h"
#include "ymm_lanes.h"

void Sha512CompressAvx2(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  TLaneDriver<sha512::TLanes<TYmmLanes>>::CompressRolled(state, blocks, count);
}
