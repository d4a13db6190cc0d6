/*
 * Runs reader threads over read jobs kept in slots numbered in push order. Push queues a job and
 * WakeReaders wakes the readers. Each reader claims a job, checks or digests it outside the lock,
 * then marks it done. Outcomes are taken strictly in push order through Front and Pop, and jobs
 * sharing a lane never run at once.
 */
#include "app/run_readers.h"

#include <memory>

#include "filelist/disk_test.h"
#include "filelist/event_pump.h"
#include "filelist/readable_file.h"

namespace {

// Readers have no events to let through.
class TNoPump final : public TEventPump {
 public:
  void PumpEvents() override {}
};

}  // namespace

TRunReaders::TRunReaders(int readers, TDigestAlgo algo, std::size_t chunkSize, std::size_t slots)
    : FAlgo(algo), FChunkSize(chunkSize), FSlots(slots) {
  for (int i = 0; i < readers; ++i) {
    FReaders.emplace_back([this](const std::stop_token& stop) { Read(stop); });
  }
}

TRunReaders::~TRunReaders() {
  for (std::jthread& reader : FReaders) reader.request_stop();
  {
    std::lock_guard lock(FMutex);
    // FStopping is set under the lock, so no reader misses it between checking its predicate and
    // waiting.
    FStopping = true;
  }
  FWork.notify_all();
  FReaders.clear();
}

// Queues without notifying; WakeReaders must follow before readers see the job.
void TRunReaders::Push(TReadJob job) {
  std::lock_guard lock(FMutex);
  TSlot& slot = SlotOf(FBack);
  // A negative lane means no lane; any other grows FLaneBusy to fit it.
  if (job.Lane >= 0 && static_cast<std::size_t>(job.Lane) >= FLaneBusy.size()) FLaneBusy.resize(job.Lane + 1, 0);
  slot.Job = std::move(job);
  slot.Progress.store(-1, std::memory_order_relaxed);
  slot.Seq = FBack++;
  slot.State = stQueued;
}

void TRunReaders::WakeReaders() { FWork.notify_all(); }

TReadOutcome* TRunReaders::Front(std::chrono::milliseconds wait) {
  std::unique_lock lock(FMutex);
  TSlot& slot = SlotOf(FFront);
  if (slot.State != stDone && wait.count() > 0) {
    // Records which slot is awaited, so only the reader that finishes it notifies FDone.
    FWaitedFor = FFront;
    FDone.wait_for(lock, wait, [&] { return slot.State == stDone; });
    FWaitedFor = UINT64_MAX;
  }
  return slot.State == stDone ? &slot.Outcome : nullptr;
}

std::int64_t TRunReaders::FrontProgress() const { return SlotOf(FFront).Progress.load(std::memory_order_relaxed); }

void TRunReaders::Pop() {
  std::lock_guard lock(FMutex);
  ++FFront;
}

// The oldest job that a reader may take: any queued job off the lanes, and a
// lane's oldest job while no reader is at that lane.
TRunReaders::TSlot* TRunReaders::Claim() {
  while (FFirstQueued < FBack && SlotOf(FFirstQueued).State != stQueued) ++FFirstQueued;
  // In push order, a lane's oldest queued job is met first; while that lane is busy, its later
  // jobs are skipped.
  for (std::uint64_t seq = FFirstQueued; seq < FBack; ++seq) {
    TSlot& slot = SlotOf(seq);
    if (slot.State != stQueued) continue;
    if (int lane = slot.Job.Lane; lane >= 0) {
      if (FLaneBusy[lane]) continue;
      FLaneBusy[lane] = 1;
    }
    slot.State = stClaimed;
    return &slot;
  }
  return nullptr;
}

void TRunReaders::Read(const std::stop_token& stop) {
  auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(FChunkSize);
  std::unique_lock lock(FMutex);
  for (;;) {
    TSlot* slot = nullptr;
    // Claim runs inside the wait predicate, so the claim happens under the lock.
    FWork.wait(lock, [&] { return FStopping || (slot = Claim()) != nullptr; });
    if (FStopping) return;
    lock.unlock();
    Handle(*slot, buffer.get(), stop);
    lock.lock();
    slot->State = stDone;
    if (slot->Job.Lane >= 0) FLaneBusy[slot->Job.Lane] = 0;
    if (slot->Seq == FWaitedFor) FDone.notify_one();
  }
}

void TRunReaders::Handle(TSlot& slot, std::uint8_t* buffer, const std::stop_token& stop) const {
  TReadOutcome& outcome = slot.Outcome;
  outcome = {};
  const TReadJob& job = slot.Job;
  try {
    TNoPump noPump;
    // A FolderFd of -1 marks a place whose lookup failed, and its stored error becomes the
    // outcome.
    if (job.Place.FolderFd == -1) {
      outcome.Code = CheckOfFailedLook(job.Place.Error);
    } else if (!job.IsFile) {
      outcome.Code = CheckEntryAt(noPump, job.Place.FolderFd, job.Place.Name.c_str(), 0, -1);
    } else {
      TReadableFile file;
      outcome.Code = CheckFileKeepingOpen(noPump, job.Place.FolderFd, job.Place.Name.c_str(), job.ExpectedSize, file);
      // The digest is read only when the check found nothing wrong.
      if (outcome.Code == ncNone) {
        TReadSteps steps{[&] { return !stop.stop_requested(); },
                         [&](std::int64_t progress) { slot.Progress.store(progress, std::memory_order_relaxed); }};
        outcome.Digest = ReadFileDigest(file, FAlgo, buffer, FChunkSize, steps);
      }
    }
  } catch (...) {
    // Any exception is kept in the outcome instead of escaping the reader's thread.
    outcome.Failure = std::current_exception();
  }
  // The folder is let go as soon as it is no longer needed, not when the slot comes round again.
  slot.Job.Place.Folder.reset();
}
