#include "app/run/file_digest.h"

#include <cerrno>
#include <new>
#include <optional>
#include <system_error>

#include "app/run/parted_digest.h"
#include "digest/digest_stream.h"
#include "filelist/read_buffer.h"
#include "filelist/readable_file.h"
#include "filelist/reading_thread.h"

namespace {

// A file of fewer reads is digested on the caller's thread alone: the reading
// thread's start and its hand-overs cost more than the overlap saves there.
constexpr std::int64_t ReadsToReadAhead = 4;

// Whether `from` stopped part of the way through the reads `plan` makes of the
// file whose stamp is `now`, in the same algorithm.
bool GoesOnFrom(const TPartialDigest& from, TDigestAlgo algo, const TReadPlan& plan,
                const std::optional<TFileStamp>& now) {
  return from.Algo == algo && from.ChunkSize == plan.ChunkSize && now && *now == from.Stamp && from.Reads > 0 &&
         from.Reads <= plan.Reads();
}

}  // namespace

TFileDigest ReadFileDigest(TReadableFile& file, TDigestAlgo algo, const TReadBuffer& readBuffer,
                           const TReadSteps& steps, const TPartialDigest* from) {
  // Reading in parts keeps no state on Stop, so a file read on from where it
  // stopped goes on in order.
  if (from == nullptr && steps.Parts != nullptr && DigestsInParts(algo, file.Size()))
    return ReadFileDigestInParts(file, *steps.Parts, readBuffer, steps);
  TFileDigest result;
  result.Size = file.Size();
  TDigestStream stream(algo);
  const TReadPlan plan(result.Size, readBuffer.Size());
  // A file of one read is never stopped part of the way, so only larger ones
  // cost the look that a stopped reading is kept by.
  std::optional<TFileStamp> began;
  if (plan.Reads() > 1) began = file.Stamp();
  std::int64_t first = 0;
  if (from && GoesOnFrom(*from, algo, plan, began)) {
    stream = from->Stream;
    first = from->Reads;
    file.ReadFrom(plan.BytesBefore(first));
  }
  std::int64_t fed = plan.BytesBefore(first);
  bool readFailed = false;
  bool longer = false;
  // Declared after everything its thread uses, so that it is gone, its read
  // under way done, before any of that.
  std::optional<TReadingThread> ahead;
  // Stopped before read `read`: what was read is kept when it is all of the
  // reads before it, from a file that is still as it was when they began.
  auto stopped = [&](std::int64_t read) {
    if (read > 0 && began && !readFailed && !longer && fed == plan.BytesBefore(read) && file.Stamp() == began) {
      result.Partial.emplace(stream, algo, plan.ChunkSize, read, *began);
    }
    return std::move(result);
  };
  for (std::int64_t read = first; read < plan.Reads(); ++read) {
    if (!steps.GoOn()) return stopped(read);
    TReadChunk chunk;
    if (ahead) {
      chunk = ahead->Next();
    } else {
      chunk = {readBuffer.Data(), file.Read(readBuffer.Data(), plan.Ask(read), plan.Enough(read))};
      if (chunk.Got == TReadableFile::WouldWait) {
        result.End = reWouldWait;
        return result;
      }
      if (chunk.Got < 0) chunk.Error = errno;
      // The first read is this thread's, so that a file asked not to wait is told at once.
      if (read == first && plan.Reads() - first >= ReadsToReadAhead) {
        try {
          ahead.emplace(file, plan, read + 1, readBuffer.Data(), readBuffer.Spare().Data());
        } catch (const std::system_error&) {
          // Without a thread to spare the file is read here, as a small one is.
        } catch (const std::bad_alloc&) {
        }
      }
    }
    const auto expected = static_cast<std::int64_t>(plan.Enough(read));
    std::int64_t got = chunk.Got;
    if (got < 0) {
      if (!readFailed) result.Error = chunk.Error;
      readFailed = true;
      got = 0;
    } else if (got > expected) {
      longer = true;
      got = expected;
    }
    stream.Update(chunk.Bytes, static_cast<std::size_t>(got));
    fed += got;
    // A file of whole chunks gets only the probe for more, which shows no progress.
    if (read < plan.Chunks) {
      steps.Fed((read + 1) * static_cast<std::int64_t>(plan.ChunkSize));
    } else if (plan.Rest != 0) {
      steps.Fed(result.Size);
    }
  }
  if (!steps.GoOn()) return stopped(plan.Reads());
  ahead.reset();

  result.End = ReadEnd(file, readFailed, longer, fed);
  if (result.End == reDigested) result.Text = stream.Finish();
  return result;
}

// Neither a digest over part of a file nor one of a file that changed while
// it was read is the file's digest.
TReadEnd ReadEnd(const TReadableFile& file, bool readFailed, bool longer, std::int64_t fed) {
  const bool unchanged = !readFailed && file.Unchanged();
  const bool wholeSize = !longer && fed == file.Size();
  if (file.OnListing() && (!unchanged || !wholeSize)) return reLookStale;
  if (readFailed) return reReadFailed;
  if (!unchanged) return reChanged;
  if (!wholeSize) return reWrongSize;
  return reDigested;
}
