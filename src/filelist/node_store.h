#pragma once
// Room for the nodes of one tree: equal slots side by side in blocks of many,
// so a node costs its own size and no allocator's header. A slot keeps its
// address until it is given back; given-back slots serve the next nodes, and
// the blocks go back to the heap all at once when the tree is emptied.

#include <cstddef>
#include <memory>
#include <vector>

class TNodeStore final {
 public:
  // Slots for objects of `size` bytes and `alignment`.
  TNodeStore(std::size_t size, std::size_t alignment);
  TNodeStore(const TNodeStore&) = delete;
  TNodeStore& operator=(const TNodeStore&) = delete;

  // Raw room for one object.
  void* Take();
  // Takes back a slot whose object has been destroyed.
  void Give(void* slot) noexcept;
  // Frees every block; no slot may be in use any more.
  void Release() noexcept;

 private:
  struct TFreeSlot {
    TFreeSlot* Next;
  };
  struct TBlockDeleter {
    std::align_val_t Alignment;
    void operator()(std::byte* block) const noexcept;
  };

  std::align_val_t FAlignment;
  std::size_t FSlotSize;
  std::vector<std::unique_ptr<std::byte, TBlockDeleter>> FBlocks;
  std::size_t FUsedInNewest = 0;  // slots of the newest block handed out so far
  TFreeSlot* FFreeSlots = nullptr;
};
