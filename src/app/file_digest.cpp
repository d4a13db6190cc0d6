#include "app/file_digest.h"

#include <cerrno>

#include "digest/digest_stream.h"
#include "filelist/read_buffer.h"
#include "filelist/readable_file.h"

TFileDigest ReadFileDigest(TReadableFile& file, TDigestAlgo algo, const TReadBuffer& readBuffer,
                           const TReadSteps& steps) {
  TFileDigest result;
  result.Size = file.Size();
  TDigestStream stream(algo);
  std::uint8_t* const buffer = readBuffer.Data();
  const std::size_t chunkSize = readBuffer.Size();
  const auto chunk = static_cast<std::int64_t>(chunkSize);
  std::int64_t fed = 0;
  bool readFailed = false;
  bool longer = false;
  // `ask` bytes are read, `expected` of them belong to the size; one more means
  // the file goes on. False when the file would have had to wait, having read nothing.
  auto feed = [&](std::size_t ask, std::int64_t expected, std::int64_t progress) {
    std::int64_t got = file.Read(buffer, ask, static_cast<std::size_t>(expected));
    if (got == TReadableFile::WouldWait) {
      result.End = reWouldWait;
      return false;
    }
    if (got < 0) {
      if (!readFailed) result.Error = errno;
      readFailed = true;
      got = 0;
    } else if (got > expected) {
      longer = true;
      got = expected;
    }
    stream.Update(buffer, static_cast<std::size_t>(got));
    fed += got;
    if (progress >= 0) steps.Fed(progress);
    return true;
  };

  std::int64_t chunks = result.Size / chunk;
  for (std::int64_t pos = 1; pos <= chunks; ++pos) {
    if (!steps.GoOn()) return result;
    if (!feed(chunkSize, chunk, pos * chunk)) return result;
  }
  std::int64_t rest = result.Size % chunk;
  if (!steps.GoOn()) return result;
  // A file of whole chunks gets only the probe for more, which shows no progress.
  if (!feed(static_cast<std::size_t>(rest) + 1, rest, rest != 0 ? result.Size : -1)) return result;
  if (!steps.GoOn()) return result;

  // Neither a digest over part of a file nor one of a file that changed while
  // it was read is the file's digest.
  const bool unchanged = !readFailed && file.Unchanged();
  if (file.OnListing() && (!unchanged || longer || fed != result.Size)) {
    result.End = reLookStale;
  } else if (readFailed) {
    result.End = reReadFailed;
  } else if (!unchanged) {
    result.End = reChanged;
  } else if (longer || fed != result.Size) {
    result.End = reWrongSize;
  } else {
    result.End = reDigested;
    result.Text = stream.Finish();
  }
  return result;
}
