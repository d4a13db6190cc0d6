#include "filelist/node_store.h"

#include <algorithm>
#include <new>

namespace {

// About 96 KiB a block for nodes of about 100 bytes: few blocks even for a
// million nodes, little room unused for a small tree.
constexpr std::size_t SlotsPerBlock = 1024;
std::size_t RoundUp(std::size_t size, std::size_t multiple) { return (size + multiple - 1) / multiple * multiple; }

}  // namespace

// A free slot holds the next one's address, so slots are at least that large and aligned.
TNodeStore::TNodeStore(std::size_t size, std::size_t alignment)
    : FAlignment(std::align_val_t{std::max(alignment, alignof(TFreeSlot))}),
      FSlotSize(RoundUp(std::max(size, sizeof(TFreeSlot)), static_cast<std::size_t>(FAlignment))) {}

void TNodeStore::TBlockDeleter::operator()(std::byte* block) const noexcept { ::operator delete(block, Alignment); }

void* TNodeStore::Take() {
  if (TFreeSlot* slot = FFreeSlots) {
    FFreeSlots = slot->Next;
    return slot;
  }
  if (FBlocks.empty() || FUsedInNewest == SlotsPerBlock) {
    FBlocks.emplace_back(static_cast<std::byte*>(::operator new(FSlotSize* SlotsPerBlock, FAlignment)),
                         TBlockDeleter{FAlignment});
    FUsedInNewest = 0;
  }
  return FBlocks.back().get() + FSlotSize * FUsedInNewest++;
}

void TNodeStore::Give(void* slot) noexcept { FFreeSlots = new (slot) TFreeSlot{FFreeSlots}; }

void TNodeStore::Release() noexcept {
  FBlocks.clear();
  FUsedInNewest = 0;
  FFreeSlots = nullptr;
}
