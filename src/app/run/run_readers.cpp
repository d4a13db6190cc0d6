#include "app/run/run_readers.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

#include "app/run/resume_points.h"
#include "filelist/disk_test.h"
#include "filelist/event_pump.h"
#include "filelist/part_pool.h"

namespace {

// Readers have no events to let through.
class TNoPump final : public TEventPump {
 public:
  void PumpEvents() override {}
};

}  // namespace

TRunReaders::TRunReaders(int readers, TDigestAlgo algo, std::size_t chunkSize, std::size_t slots)
    : FAlgo(algo), FSlots(slots) {
  // A thread the system will not give (a limit on processes, no memory for its
  // stack or its buffer) leaves the run to the readers started before it.
  try {
    FBuffers.reserve(readers);
    FReaders.reserve(readers);
    for (int i = 0; i < readers; ++i) {
      const TReadBuffer& buffer = FBuffers.emplace_back(chunkSize);
      FReaders.emplace_back([this, &buffer](const std::stop_token& stop) { Read(stop, buffer); });
    }
  } catch (const std::system_error& error) {
    FStartFailure = error.code().message();
  } catch (const std::bad_alloc&) {
    FStartFailure = std::strerror(ENOMEM);
  }
}

TRunReaders::~TRunReaders() { Stop(); }

void TRunReaders::Stop() {
  for (std::jthread& reader : FReaders) reader.request_stop();
  {
    std::lock_guard lock(FMutex);
    FStopping = true;
  }
  FWork.notify_all();
  FReaders.clear();
}

void TRunReaders::Push(std::vector<TReadJob>& jobs) {
  {
    std::lock_guard lock(FMutex);
    for (TReadJob& job : jobs) {
      TSlot& slot = SlotOf(FBack);
      if (job.Lane >= 0 && static_cast<std::size_t>(job.Lane) >= FLaneBusy.size()) FLaneBusy.resize(job.Lane + 1, 0);
      slot.Job = std::move(job);
      slot.Progress.store(-1, std::memory_order_relaxed);
      slot.Seq = FBack++;
      slot.OnLane = slot.Job.Lane >= 0 && !slot.Job.IsFile;
      slot.State = stQueued;
    }
  }
  jobs.clear();
  FWork.notify_all();
}

TReadOutcome* TRunReaders::Front(std::chrono::milliseconds wait) {
  TSlot& slot = SlotOf(FFront);
  auto done = [&] { return slot.State == stDone; };
  if (!done() && wait.count() > 0) {
    std::unique_lock lock(FMutex);
    // Said before the last look: a reader that finishes the job after it sees whom to wake.
    FWaitedFor = FFront;
    FDone.wait_for(lock, wait, done);
    FWaitedFor = UINT64_MAX;
  }
  return done() ? &slot.Outcome : nullptr;
}

std::int64_t TRunReaders::FrontProgress() const { return SlotOf(FFront).Progress.load(std::memory_order_relaxed); }

// Readers never look at the front, and a popped slot is done, so no reader is at it.
void TRunReaders::Pop() { ++FFront; }

void TRunReaders::HandBack(TResumePoints& points) {
  for (std::uint64_t seq = FFront; seq < FBack; ++seq) {
    TSlot& slot = SlotOf(seq);
    std::optional<TPartialDigest>& partial = slot.State == stDone ? slot.Outcome.Digest.Partial : slot.Job.From;
    if (partial) points.Keep(slot.Job.Node, std::move(*partial));
  }
}

bool TRunReaders::Queued(std::uint64_t seq) const {
  const TSlot& slot = SlotOf(seq);
  return slot.Seq == seq && slot.State == stQueued;
}

// The oldest job that a reader may take (any queued job off the lanes, a
// lane's oldest job while no reader is at that lane), with the small jobs off
// the lanes that follow it.
TRunReaders::TBatch TRunReaders::Claim() {
  TBatch batch;
  while (FFirstQueued < FBack && !Queued(FFirstQueued)) ++FFirstQueued;
  std::int64_t bytes = 0;
  for (std::uint64_t seq = FFirstQueued; seq < FBack && batch.Count < MostPerBatch; ++seq) {
    TSlot& slot = SlotOf(seq);
    bool free = Queued(seq) && (!slot.OnLane || (batch.Count == 0 && !FLaneBusy[slot.Job.Lane]));
    if (!free) {
      if (batch.Count > 0) break;
      continue;
    }
    if (slot.OnLane) FLaneBusy[slot.Job.Lane] = 1;
    slot.State = stClaimed;
    batch.Slots[batch.Count++] = &slot;
    bytes += std::max<std::int64_t>(slot.Job.SizeHint, 0);
    if (slot.OnLane || bytes >= BatchBytes) break;
  }
  return batch;
}

void TRunReaders::Read(const std::stop_token& stop, const TReadBuffer& buffer) {
  std::unique_lock lock(FMutex);
  for (;;) {
    TBatch batch;
    FWork.wait(lock, [&] { return FStopping || (batch = Claim()).Count > 0; });
    if (FStopping) return;
    lock.unlock();
    // A lane's job comes alone, and its lane is given back under the lock once
    // the job is done; other jobs are done as soon as they are, so the owner
    // takes each while the batch goes on. Once done, a slot may be the owner's again at once.
    // Files not cached go back to their lane, queued again under the lock.
    const int lane = batch.Slots[0]->OnLane ? batch.Slots[0]->Job.Lane : -1;
    // The owner waiting for a job of the batch is woken once the small files
    // after it are done too, rather than once per file: it takes them all at
    // once. A larger file ahead would keep it waiting, so it is woken first.
    bool owed = false;
    TBatch toLanes;
    for (std::size_t i = 0; i < batch.Count; ++i) {
      if (stop.stop_requested()) return;
      TSlot& slot = *batch.Slots[i];
      const std::uint64_t seq = slot.Seq;
      if (!Handle(slot, buffer, stop)) {
        toLanes.Slots[toLanes.Count++] = &slot;
      } else if (lane < 0) {
        owed = Finish(slot, seq) || owed;
      }
      const bool smallNext = i + 1 < batch.Count && batch.Slots[i + 1]->Job.SizeHint <= SmallFileBytes;
      if (owed && !smallNext) {
        WakeOwner();
        owed = false;
      }
    }
    if (lane >= 0 && Finish(*batch.Slots[0], batch.Slots[0]->Seq)) WakeOwner();
    lock.lock();
    if (lane >= 0) FLaneBusy[lane] = 0;
    for (std::size_t i = 0; i < toLanes.Count; ++i) {
      TSlot& slot = *toLanes.Slots[i];
      slot.OnLane = true;
      slot.State = stQueued;
      FFirstQueued = std::min(FFirstQueued, slot.Seq);
    }
  }
}

bool TRunReaders::Finish(TSlot& slot, std::uint64_t seq) {
  slot.State = stDone;
  return FWaitedFor == seq;
}

// The owner says whom it waits for before its last look, and holds the lock
// from that look until it sleeps: once its job is done, it is asleep by the
// time the lock is free, or sees the job done. By then it may wait for
// another job, and only wakes to look again.
void TRunReaders::WakeOwner() {
  { std::lock_guard lock(FMutex); }
  FDone.notify_one();
}

bool TRunReaders::Handle(TSlot& slot, const TReadBuffer& buffer, const std::stop_token& stop) const {
  TReadOutcome& outcome = slot.Outcome;
  const TReadJob& job = slot.Job;
  // A file given back to its lane comes with its test passed and its descriptor.
  TReadableFile file = std::move(slot.Kept);
  bool tested = file.IsOpen();
  if (!tested) outcome = {};
  try {
    TNoPump noPump;
    if (job.Place.FolderFd == -1) {
      outcome.Test = ResultOfFailedLook(job.Place.Error);
    } else if (!job.IsFile) {
      outcome.Test = TestEntryAt(noPump, job.Place.FolderFd, job.Place.Name.c_str(), 0, -1);
    } else {
      // A file opened on its folder's listing that is no longer what that said is tested and read again.
      for (std::int64_t listedSize = job.Place.ListedSize;; listedSize = -1) {
        if (!tested) {
          outcome.Test = TestFileKeepingOpen(noPump, job.Place.FolderFd, job.Place.Name.c_str(), job.ExpectedSize,
                                             file, listedSize);
        }
        if (outcome.Test.Code != ncNone) break;
        if (job.Lane >= 0 && !slot.OnLane) file.AskNotToWait();
        // A device read one file at a time is read in order, in parts never.
        TReadSteps steps{[&] { return !stop.stop_requested(); },
                         [&](std::int64_t progress) { slot.Progress.store(progress, std::memory_order_relaxed); },
                         job.Lane < 0 ? &SharedPartPool() : nullptr};
        outcome.Digest = ReadFileDigest(file, FAlgo, buffer, steps, job.From ? &*job.From : nullptr);
        if (outcome.Digest.End == reWouldWait) {
          slot.Kept = std::move(file);
          return false;
        }
        if (outcome.Digest.End != reLookStale) break;
        tested = false;
      }
    }
  } catch (...) {
    outcome.Failure = std::current_exception();
  }
  outcome.Node = job.Node;
  // The folder is let go as soon as it is no longer needed, not when the slot comes round again.
  slot.Job.Place.Folder.reset();
  return true;
}
