#pragma once
// Reader threads for a run. They test and digest the nodes ahead of the one the
// run stands at, each into a slot of a ring numbered in tree order, while the
// thread that owns the tree takes the slots one after another and marks it.
// Readers get copies (a place on disk, a size to expect), never the tree. The
// ring is bounded in nodes and every reader owns one chunk buffer, so memory
// stays flat on any tree; a reader looks at its stop token before every chunk,
// so dropping the ring takes one chunk's reading time at most.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "app/run/file_digest.h"
#include "filelist/entry_lookup.h"
#include "filelist/file_node.h"
#include "filelist/read_buffer.h"
#include "filelist/readable_file.h"
#include "filelist/result_details.h"

class TResumePoints;
class TTreeNode;

struct TReadJob {
  TEntryLookup::TPlace Place;
  bool IsFile = false;
  std::int64_t ExpectedSize = -1;  // -1 skips the size comparison
  std::int64_t SizeHint = 0;       // the size the tree knows, to share small files out in batches
  // -1: any reader. A device that is read one file at a time has a lane of its
  // own, whose jobs go to one reader at a time in the order they came; its
  // files go there only when their first bytes are not in the page cache.
  int Lane = -1;
  // Which node the job is for, only to be compared: readers never follow it.
  const TTreeNode* Node = nullptr;
  // Where an earlier run stopped inside the file, for the reader to read on from.
  std::optional<TPartialDigest> From;
};

struct TReadOutcome {
  TEntryResult Test;                // the disk test: ncNone, ncBad, ncMiss or ncUnreadable, with why
  TFileDigest Digest;               // of a file that passed its test
  std::exception_ptr Failure;       // thrown by the reader, to be rethrown by the owner
  const TTreeNode* Node = nullptr;  // the job's, so that it is marked on no other
};

class TRunReaders final {
 public:
  TRunReaders(int readers, TDigestAlgo algo, std::size_t chunkSize, std::size_t slots);
  // Stops the readers within one chunk and waits for them.
  ~TRunReaders();
  void Stop();
  TRunReaders(const TRunReaders&) = delete;
  TRunReaders& operator=(const TRunReaders&) = delete;

  // The readers that could be started, and why the others could not.
  int Started() const { return static_cast<int>(FReaders.size()); }
  const std::string& StartFailure() const { return FStartFailure; }

  // For the owner's thread alone.
  std::size_t Capacity() const { return FSlots.size(); }
  std::size_t Room() const { return FSlots.size() - (FBack - FFront); }
  bool Empty() const { return FBack == FFront; }
  // Queues the next nodes' jobs, in order, taking them out of `jobs`, and
  // wakes the readers; there must be room for all. Once per batch rather than
  // per node, so the readers and the owner meet at the lock once per batch.
  void Push(std::vector<TReadJob>& jobs);
  // The outcome of the oldest job once it is done, waiting up to `wait` for it;
  // nullptr while it is not.
  TReadOutcome* Front(std::chrono::milliseconds wait);
  // The bytes of the oldest job's file fed so far; -1 before its first chunk.
  std::int64_t FrontProgress() const;
  void Pop();
  // After Stop: where the readers stopped inside the files of the jobs not yet
  // popped, and the states the jobs that were never read came with, go back to `points`.
  void HandBack(TResumePoints& points);

 private:
  enum TState : std::uint8_t { stQueued, stClaimed, stDone };
  struct TSlot {
    TReadJob Job;
    TReadOutcome Outcome;
    std::atomic<std::int64_t> Progress{-1};
    std::uint64_t Seq = 0;
    // Written under the lock; stDone is also read without it by the owner.
    std::atomic<TState> State = stDone;
    // Whether the job waits for its lane: a folder of such a device at once,
    // a file once a reader found it not cached and gave it back, kept open.
    bool OnLane = false;
    TReadableFile Kept;
  };
  // Jobs one reader takes at once: a few small files rather than one, so that
  // the readers and the owner meet at the lock once per batch.
  static constexpr std::size_t MostPerBatch = 16;
  static constexpr std::int64_t BatchBytes = 256 * 1024;
  // A file the owner is kept waiting for no longer than it takes to read.
  static constexpr std::int64_t SmallFileBytes = 64 * 1024;
  struct TBatch {
    TSlot* Slots[MostPerBatch];
    std::size_t Count = 0;
  };

  TSlot& SlotOf(std::uint64_t seq) { return FSlots[seq % FSlots.size()]; }
  const TSlot& SlotOf(std::uint64_t seq) const { return FSlots[seq % FSlots.size()]; }
  // Whether job `seq` is in its slot and waits for a reader; a slot popped and
  // filled again holds a later job.
  bool Queued(std::uint64_t seq) const;
  TBatch Claim();
  // Job `seq` is done: the owner may take it at once. True when the owner
  // waits for it, to be woken by WakeOwner.
  bool Finish(TSlot& slot, std::uint64_t seq);
  void WakeOwner();
  void Read(const std::stop_token& stop, const TReadBuffer& buffer);
  // False when the job goes back to its lane instead.
  bool Handle(TSlot& slot, const TReadBuffer& buffer, const std::stop_token& stop) const;

  const TDigestAlgo FAlgo;
  std::vector<TSlot> FSlots;
  std::uint64_t FFront = 0;        // the oldest job not yet popped
  std::uint64_t FBack = 0;         // the next job's number
  std::uint64_t FFirstQueued = 0;  // no job before it waits for a reader
  std::vector<char> FLaneBusy;
  std::atomic<std::uint64_t> FWaitedFor = UINT64_MAX;  // the job the owner sleeps on
  bool FStopping = false;
  std::mutex FMutex;
  std::condition_variable FWork;
  std::condition_variable FDone;
  std::string FStartFailure;
  std::vector<TReadBuffer> FBuffers;   // one per reader, taken before its thread starts
  std::vector<std::jthread> FReaders;  // last: started when the rest is ready
};
