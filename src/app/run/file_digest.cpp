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

}  // namespace

TFileDigest ReadFileDigest(TReadableFile& file, TDigestAlgo algo, const TReadBuffer& readBuffer,
                           const TReadSteps& steps) {
  if (steps.Parts != nullptr && DigestsInParts(algo, file.Size()))
    return ReadFileDigestInParts(file, *steps.Parts, readBuffer, steps);
  TFileDigest result;
  result.Size = file.Size();
  TDigestStream stream(algo);
  const TReadPlan plan(result.Size, readBuffer.Size());
  std::int64_t fed = 0;
  bool readFailed = false;
  bool longer = false;
  // Declared after everything its thread uses, so that it is gone, its read
  // under way done, before any of that.
  std::optional<TReadingThread> ahead;
  for (std::int64_t read = 0; read < plan.Reads(); ++read) {
    if (!steps.GoOn()) return result;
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
      if (read == 0 && plan.Reads() >= ReadsToReadAhead) {
        try {
          ahead.emplace(file, plan, 1, readBuffer.Data(), readBuffer.Spare().Data());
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
  if (!steps.GoOn()) return result;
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
