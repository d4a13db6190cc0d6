#pragma once
// Where the small texts of a list's nodes (digests, names) keep their bytes:
// slots of exact sizes cut from large slabs, so a million of them cost their
// own bytes and no allocator's header or rounding each. A freed slot goes back
// to the free list of its size and serves the next text of that size, such as
// the next list's; slabs stay with the process. Any thread may take and give
// back slots.

#include <cstddef>

namespace slot_store {

// The largest slot served from slabs; larger blocks come from the heap.
inline constexpr std::size_t LargestSlot = 160;

// A block of `size` bytes (at least 1), not initialised.
unsigned char* Take(std::size_t size);
// Gives back a block that Take returned for the same `size`.
void Give(unsigned char* block, std::size_t size) noexcept;

}  // namespace slot_store
