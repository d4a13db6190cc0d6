#include "filelist/slot_store.h"

#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace slot_store {
namespace {

// Freed slots hold the address of the next free one, so no slot is smaller.
constexpr std::size_t SmallestSlot = sizeof(unsigned char*);
constexpr std::size_t SlabSize = 64 * 1024;

struct TSizeClass {
  unsigned char* FreeSlots = nullptr;
  unsigned char* Unused = nullptr;  // the rest of the newest slab, never handed out yet
  std::size_t UnusedSize = 0;
};

struct TStore {
  std::mutex Lock;
  std::array<TSizeClass, LargestSlot + 1> Classes;
  std::vector<std::unique_ptr<unsigned char[]>> Slabs;
};

TStore& Store() {
  // Never destroyed: texts held by objects with static storage may outlive any order of exit.
  static TStore* store = new TStore;
  return *store;
}

std::size_t SlotSize(std::size_t size) { return size < SmallestSlot ? SmallestSlot : size; }

}  // namespace

unsigned char* Take(std::size_t size) {
  if (size > LargestSlot) return new unsigned char[size];
  std::size_t slot = SlotSize(size);
  TStore& store = Store();
  std::lock_guard lock(store.Lock);
  TSizeClass& sizeClass = store.Classes[slot];
  if (unsigned char* block = sizeClass.FreeSlots) {
    std::memcpy(&sizeClass.FreeSlots, block, sizeof block);
    return block;
  }
  if (sizeClass.UnusedSize < slot) {
    store.Slabs.push_back(std::make_unique_for_overwrite<unsigned char[]>(SlabSize));
    sizeClass.Unused = store.Slabs.back().get();
    sizeClass.UnusedSize = SlabSize;
  }
  unsigned char* block = sizeClass.Unused;
  sizeClass.Unused += slot;
  sizeClass.UnusedSize -= slot;
  return block;
}

void Give(unsigned char* block, std::size_t size) noexcept {
  if (size > LargestSlot) {
    delete[] block;
    return;
  }
  TStore& store = Store();
  std::lock_guard lock(store.Lock);
  TSizeClass& sizeClass = store.Classes[SlotSize(size)];
  std::memcpy(block, &sizeClass.FreeSlots, sizeof block);
  sizeClass.FreeSlots = block;
}

}  // namespace slot_store
