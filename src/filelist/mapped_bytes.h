#pragma once
// A stretch of an open file mapped read-only into memory, so that the bytes
// are digested where the page cache holds them rather than copied out first.
// A page of the map that the file no longer has (cut short by another
// program) or that cannot be read raises SIGBUS when touched, so the bytes are
// only ever touched through UseMappedBytes, which turns that into a failure.

#include <cstddef>
#include <cstdint>

class TMappedBytes final {
 public:
  // Bytes [offset, offset + count) of the open file `fd`, which should be at
  // least that long; unmapped when the system refuses the map (a file system
  // that cannot map, or too little address space).
  TMappedBytes(int fd, std::int64_t offset, std::size_t count);
  ~TMappedBytes();
  TMappedBytes(const TMappedBytes&) = delete;
  TMappedBytes& operator=(const TMappedBytes&) = delete;

  bool IsMapped() const { return FMap != nullptr; }
  const std::uint8_t* Data() const { return static_cast<const std::uint8_t*>(FMap) + FLead; }

  // Maps in the pages of the `count` bytes from `at` on (a read from the disk
  // where they are not cached) in one call, rather than one fault per few
  // pages as they are touched. False when some of them lie past the file's
  // end as it is now; true too where the system cannot do it ahead.
  bool Populate(std::size_t at, std::size_t count) const;

 private:
  void* FMap = nullptr;
  std::size_t FLength = 0;  // of the map, from the page the stretch starts in
  std::size_t FLead = 0;    // bytes of that page before the stretch
};

using TMappedUse = void (*)(void* context, const std::uint8_t* bytes, std::size_t count);

// Calls `use` over the `count` bytes of a map at `bytes`; false when touching
// them raised SIGBUS, which left `use` part of the way through. So `use` must
// only compute over the bytes: take no lock, allocate nothing, and own nothing
// that needs undoing. A SIGBUS anywhere else goes where it went before.
bool UseMappedBytes(const std::uint8_t* bytes, std::size_t count, TMappedUse use, void* context);
