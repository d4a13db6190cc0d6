#pragma once
// Reading that overlaps digesting: a thread of its own reads a file chunk
// after chunk into two buffers in turn, so that the device delivers the next
// chunk while the caller digests this one. Without it a file that is not
// cached takes the time to read it plus the time to digest it; with it, about
// the longer of the two. The caller owns the file and both buffers; the
// thread holds the file only until it is gone.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

class TReadableFile;

// The reads of a file of `size` bytes in chunks of `chunkSize`: every whole
// chunk, then the rest with one byte more, so that a file longer than its
// size shows without a read of its own.
struct TReadPlan {
  TReadPlan(std::int64_t size, std::size_t chunkSize);
  std::int64_t Reads() const { return Chunks + 1; }
  // The bytes the read asks for, and how many of them belong to the file.
  std::size_t Ask(std::int64_t read) const { return read < Chunks ? ChunkSize : Rest + 1; }
  std::size_t Enough(std::int64_t read) const { return read < Chunks ? ChunkSize : Rest; }
  // The bytes of the file that the reads before `read` hold.
  std::int64_t BytesBefore(std::int64_t read) const {
    return static_cast<std::int64_t>(ChunkSize) * std::min(read, Chunks) + (read > Chunks ? Rest : 0);
  }

  std::size_t ChunkSize;
  std::int64_t Chunks;
  std::size_t Rest;
};

// What one read gave: Got bytes at Bytes, -1 when it failed for Error.
struct TReadChunk {
  const std::uint8_t* Bytes = nullptr;
  std::int64_t Got = 0;
  int Error = 0;
};

// Reads `file` through the plan's reads from `first` on; the read before
// `first` is the caller's, in `held`, which the thread leaves alone until the
// caller takes the next chunk.
class TReadingThread final {
 public:
  TReadingThread(TReadableFile& file, const TReadPlan& plan, std::int64_t first, std::uint8_t* held,
                 std::uint8_t* spare);
  // Waits for the read under way, no more: stopping takes one read at most.
  ~TReadingThread();
  TReadingThread(const TReadingThread&) = delete;
  TReadingThread& operator=(const TReadingThread&) = delete;

  // The next read's chunk, once it is in; the chunk handed out before goes back
  // to the thread to be read into.
  TReadChunk Next();

 private:
  void Read();

  TReadableFile& FFile;
  const TReadPlan FPlan;
  const std::int64_t FFirst;
  std::uint8_t* const FBuffers[2];
  TReadChunk FChunks[2];  // by read number, alternately; under the lock
  bool FFull[2] = {false, false};
  std::int64_t FNext;  // the caller's next read
  bool FStopping = false;
  std::mutex FMutex;
  std::condition_variable FChanged;
  std::thread FThread;  // last: started when the rest is ready
};
