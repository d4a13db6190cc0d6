// SHA-512 compression for processors with SSSE3 and no more: the schedule of
// one block at a time in an XMM register.
#include "sha512_lanes.h"
#include "sha_vector.h"
#include "xmm_lanes.h"

void Sha512CompressSsse3(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  TLaneDriver<sha512::TLanes<TXmmLanes>>::Compress(state, blocks, count);
}
