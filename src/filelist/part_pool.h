#pragma once
// Threads that take the parts of one large file between them, for a digest
// whose parts can be worked out apart (BLAKE3's tree). One pool serves the
// whole program: started when first needed, never a thread per file, each
// thread with a read buffer of its own for as long as it lives. Parts of
// several files handed in at once are taken in the order they came.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "filelist/read_buffer.h"

class TPartPool final {
 public:
  // Told after every read of a part the bytes it read; false says stop.
  using TFed = std::function<bool(std::int64_t bytes)>;
  // Part `part`, read into `buffer`; stops at once when `fed` says so.
  using TPartWork = std::function<void(std::size_t part, const TReadBuffer& buffer, const TFed& fed)>;
  // On the calling thread, after every read of any of its parts: the bytes
  // read so far by all of them; false stops them.
  using TWaitStep = std::function<bool(std::int64_t fedBytes)>;

  // `bufferSize` a multiple of the page; the threads start at once.
  TPartPool(int threads, std::size_t bufferSize);
  // Waits for the parts under way.
  ~TPartPool();
  TPartPool(const TPartPool&) = delete;
  TPartPool& operator=(const TPartPool&) = delete;

  int Threads() const { return static_cast<int>(FThreads.size()); }

  // Runs parts 0 to `parts` - 1 on the pool's threads while the calling
  // thread waits, calling `step` as the parts read. Once `step` says stop,
  // the parts not begun are dropped and those under way end at their next
  // read. Returns, with no part under way, whether every part ran.
  bool Run(std::size_t parts, const TPartWork& work, const TWaitStep& step);

 private:
  struct TBatch {
    const TPartWork* Work = nullptr;
    std::size_t Parts = 0;
    std::size_t Taken = 0;  // parts handed to a thread
    std::size_t Ended = 0;
    std::int64_t Fed = 0;
    std::uint64_t Changes = 0;  // reads and ends, for the waiting caller
    bool Stopped = false;
    std::condition_variable Changed;
  };

  void Serve(std::size_t thread);

  std::mutex FMutex;
  std::condition_variable FWork;
  std::deque<TBatch*> FQueue;  // batches with parts not yet taken
  bool FStopping = false;
  std::vector<TReadBuffer> FBuffers;  // one per thread
  std::vector<std::thread> FThreads;  // last: started when the rest is ready
};

// The program's pool: one thread per core, started on first use.
TPartPool& SharedPartPool();
