#include "filelist/reading_thread.h"

#include <cerrno>

#include "filelist/readable_file.h"

TReadPlan::TReadPlan(std::int64_t size, std::size_t chunkSize)
    : ChunkSize(chunkSize),
      Chunks(size / static_cast<std::int64_t>(chunkSize)),
      Rest(static_cast<std::size_t>(size % static_cast<std::int64_t>(chunkSize))) {}

// The caller's chunk, read `first` - 1, sits in the buffer of its number's
// parity, `held`; read `first` goes to the other.
TReadingThread::TReadingThread(TReadableFile& file, const TReadPlan& plan, std::int64_t first, std::uint8_t* held,
                               std::uint8_t* spare)
    : FFile(file),
      FPlan(plan),
      FFirst(first),
      FBuffers{(first - 1) % 2 == 0 ? held : spare, (first - 1) % 2 == 0 ? spare : held},
      FNext(first),
      FThread([this] { Read(); }) {}

TReadingThread::~TReadingThread() {
  {
    std::lock_guard lock(FMutex);
    FStopping = true;
  }
  FChanged.notify_all();
  FThread.join();
}

TReadChunk TReadingThread::Next() {
  std::unique_lock lock(FMutex);
  // The caller is done with the chunk before this one.
  const int previous = static_cast<int>((FNext - 1) % 2);
  if (FNext > FFirst) FFull[previous] = false;
  FChanged.notify_all();
  const int slot = static_cast<int>(FNext % 2);
  FChanged.wait(lock, [&] { return FFull[slot]; });
  ++FNext;
  return FChunks[slot];
}

void TReadingThread::Read() {
  for (std::int64_t read = FFirst; read < FPlan.Reads(); ++read) {
    const int slot = static_cast<int>(read % 2);
    {
      std::unique_lock lock(FMutex);
      // The buffer is free once the caller took the chunk after the one it held.
      FChanged.wait(lock, [&] { return FStopping || (!FFull[slot] && read - 1 < FNext); });
      if (FStopping) return;
    }
    TReadChunk chunk{FBuffers[slot]};
    chunk.Got = FFile.Read(FBuffers[slot], FPlan.Ask(read), FPlan.Enough(read));
    if (chunk.Got < 0) chunk.Error = errno;
    std::lock_guard lock(FMutex);
    FChunks[slot] = chunk;
    FFull[slot] = true;
    FChanged.notify_all();
    if (FStopping) return;
  }
}
