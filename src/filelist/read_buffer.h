#pragma once
// The memory a file is read into. It starts on a page boundary: the kernel
// copies into a buffer that starts a few bytes past one several times slower
// on some processors, and malloc puts large blocks just past one. Every place
// that reads files owns one, allocated once and reused for every read.

#include <cstddef>
#include <cstdint>
#include <memory>

// Bytes per read of a file. Chunks of 128 KiB to 1 MiB cost the same; smaller
// ones pay more calls, and larger ones hold a Stop back longer. Files are read,
// not mapped: digesting a mapping took more processor time than reading, and a
// file that another program cuts short while it is mapped faults on the pages
// it lost.
inline constexpr std::size_t ReadChunkSize = 512 * 1024;

class TReadBuffer final {
 public:
  explicit TReadBuffer(std::size_t size);

  std::uint8_t* Data() const { return FBytes.get(); }
  std::size_t Size() const { return FSize; }

  // A second buffer of the same size, for a file read on one thread while it
  // is digested on another. Taken when first asked for and kept as long as
  // this one: a buffer belongs to one reader, which reads one file at a time.
  const TReadBuffer& Spare() const;

 private:
  struct TFree {
    void operator()(std::uint8_t* bytes) const;
  };
  std::unique_ptr<std::uint8_t, TFree> FBytes;
  std::size_t FSize;
  mutable std::unique_ptr<TReadBuffer> FSpare;
};
