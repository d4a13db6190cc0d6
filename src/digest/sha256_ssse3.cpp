// SHA-256 compression for processors with SSSE3 and no more: the schedule of
// one block at a time in an XMM register.
#include "sha256_lanes.h"
#include "sha_vector.h"
#include "xmm_lanes.h"

void Sha256CompressSsse3(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  TLaneDriver<sha256::TLanes<TXmmLanes>>::Compress(state, blocks, count);
}
