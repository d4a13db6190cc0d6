/*
 * Run queues a batch that lives on the caller's stack. Each pool thread, in Serve, takes the next
 * part number under FMutex, works the part unlocked and reports reads and ends through the batch's
 * counters and condition variable. The caller wakes on every change and calls its step outside the
 * lock. On a stop it pulls the batch from the queue and waits for the parts already taken.
 */
#include "filelist/part_pool.h"

#include <algorithm>

TPartPool::TPartPool(int threads, std::size_t bufferSize) {
  threads = std::max(threads, 1);
  // All buffers exist before any thread starts, so the reference each thread takes to its own
  // never moves.
  FBuffers.reserve(static_cast<std::size_t>(threads));
  for (int i = 0; i < threads; ++i) FBuffers.emplace_back(bufferSize);
  for (int i = 0; i < threads; ++i) FThreads.emplace_back([this, i] { Serve(static_cast<std::size_t>(i)); });
}

TPartPool::~TPartPool() {
  {
    std::lock_guard lock(FMutex);
    FStopping = true;
  }
  FWork.notify_all();
  for (std::thread& t : FThreads) t.join();
}

void TPartPool::Serve(std::size_t thread) {
  const TReadBuffer& buffer = FBuffers[thread];
  std::unique_lock lock(FMutex);
  for (;;) {
    FWork.wait(lock, [this] { return FStopping || !FQueue.empty(); });
    if (FStopping) return;
    TBatch& batch = *FQueue.front();
    const std::size_t part = batch.Taken++;
    // Once its last part is taken the batch leaves the queue, while the caller still holds it.
    if (batch.Taken == batch.Parts) FQueue.pop_front();
    lock.unlock();
    const TFed fed = [this, &batch](std::int64_t bytes) {
      std::lock_guard guard(FMutex);
      batch.Fed += bytes;
      ++batch.Changes;
      batch.Changed.notify_one();
      return !batch.Stopped;
    };
    (*batch.Work)(part, buffer, fed);
    lock.lock();
    ++batch.Ended;
    ++batch.Changes;
    batch.Changed.notify_one();
  }
}

bool TPartPool::Run(std::size_t parts, const TPartWork& work, const TWaitStep& step) {
  if (parts == 0) return true;
  TBatch batch;
  batch.Work = &work;
  batch.Parts = parts;
  std::unique_lock lock(FMutex);
  FQueue.push_back(&batch);
  FWork.notify_all();
  std::uint64_t seen = 0;
  for (;;) {
    // Several changes between wakes count as one; the step sees the latest total.
    batch.Changed.wait(lock, [&] { return batch.Changes != seen; });
    seen = batch.Changes;
    const std::int64_t fed = batch.Fed;
    const bool ended = batch.Ended == batch.Parts;
    lock.unlock();
    // The step may pump the caller's events, so it runs without the lock.
    const bool goOn = step(fed);
    lock.lock();
    if (ended) return goOn;
    if (!goOn) break;
  }
  batch.Stopped = true;
  std::erase(FQueue, &batch);
  // Every part taken must end before the batch it points to goes.
  batch.Changed.wait(lock, [&] { return batch.Ended == batch.Taken; });
  return false;
}

TPartPool& SharedPartPool() {
  static TPartPool pool(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())), ReadChunkSize);
  return pool;
}
