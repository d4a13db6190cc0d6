// SHA-1 compression for processors with SSSE3 and no more: the schedule of
// one block at a time in an XMM register.
#include "sha1_lanes.h"
#include "sha_vector.h"
#include "xmm_lanes.h"

void Sha1CompressSsse3(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  TLaneDriver<sha1::TLanes<TXmmLanes>>::Compress(state, blocks, count);
}
