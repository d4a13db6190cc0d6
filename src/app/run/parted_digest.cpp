/*
 * Digests a large BLAKE3 file with the pool's threads. Every chunk but the last is cut into parts,
 * and each thread turns its part into subtree chaining values using positioned reads. The calling
 * thread then pushes those values in part order into one state. It reads the tail with one extra
 * byte and finalizes. ReadEnd judges the whole from the bytes fed and the failure and length
 * flags, as the in-order read does.
 */
#include "app/run/parted_digest.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "digest/blake3.h"
#include "digest/digest_stream.h"
#include "filelist/part_pool.h"
#include "filelist/read_buffer.h"
#include "filelist/readable_file.h"

namespace {

constexpr auto ChunkBytes = static_cast<std::int64_t>(Blake3ChunkLength);

struct TSubtree {
  TBlake3Cv Cv;
  std::uint64_t Chunks;
};

// What one part gave: its subtrees in order, or how its reading went wrong.
struct TPartResult {
  std::vector<TSubtree> Subtrees;
  std::int64_t Read = 0;
  int Error = 0;       // errno of a failed read
  bool Short = false;  // the file ended early
};

// The chunks [first, end), read and digested subtree by subtree. The buffer
// holds whole chunks, so a subtree's reads stay in step with its chunks.
void ReadPart(const TReadableFile& file, std::uint64_t first, std::uint64_t end, const TReadBuffer& buffer,
              const TPartPool::TFed& fed, TPartResult& result) {
  // The buffer is rounded down to whole chunks: 1500 bytes would give 1024.
  const std::size_t most = buffer.Size() / Blake3ChunkLength * Blake3ChunkLength;
  while (first < end) {
    const std::uint64_t chunks = Blake3SubtreeChunksAt(first, end);
    TBlake3State state;
    // The state starts at the subtree's chunk index, so its chaining value fits the tree at that
    // place.
    Blake3Init(state, first);
    std::int64_t at = static_cast<std::int64_t>(first) * ChunkBytes;
    for (std::int64_t left = static_cast<std::int64_t>(chunks) * ChunkBytes; left > 0;) {
      const std::size_t ask = static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(most)));
      const std::int64_t got = file.ReadAt(buffer.Data(), ask, at);
      // On a failed read the subtrees found so far stay in the result, but the part counts as
      // failed.
      if (got < 0) {
        result.Error = errno;
        return;
      }
      // A short read counts its bytes and stops the part, and the join then pushes no subtree from
      // this part on.
      if (got < static_cast<std::int64_t>(ask)) {
        result.Read += got;
        result.Short = true;
        return;
      }
      Blake3Update(state, buffer.Data(), ask);
      result.Read += got;
      at += got;
      left -= got;
      // When fed says stop, the unfinished subtree is left out of Subtrees.
      if (!fed(got)) return;
    }
    TSubtree subtree{{}, chunks};
    Blake3SubtreeCv(state, subtree.Cv);
    result.Subtrees.push_back(subtree);
    first += chunks;
  }
}

}  // namespace

bool DigestsInParts(TDigestAlgo algo, std::int64_t size, const TPartShape& shape) {
  // A 16 MiB BLAKE3 file meets both bounds, while any other algorithm is always read in order.
  return algo == daBLAKE3 && size >= shape.Threshold && size > shape.PartBytes;
}

TFileDigest ReadFileDigestInParts(TReadableFile& file, TPartPool& pool, const TReadBuffer& buffer,
                                  const TReadSteps& steps, const TPartShape& shape) {
  TFileDigest result;
  result.Size = file.Size();
  // Every chunk but the last goes to the parts: the last one may be the root.
  const auto before = static_cast<std::uint64_t>((result.Size - 1) / ChunkBytes);
  const auto partChunks = static_cast<std::uint64_t>(shape.PartBytes / ChunkBytes);
  // Rounded up: 16383 chunks in parts of 4096 chunks make 4 parts, and the min below trims the
  // last part to 4095.
  const std::size_t parts = (before + partChunks - 1) / partChunks;
  if (!steps.GoOn()) return result;
  std::vector<TPartResult> results(parts);
  const TPartPool::TPartWork work = [&](std::size_t part, const TReadBuffer& partBuffer, const TPartPool::TFed& fed) {
    const std::uint64_t first = part * partChunks;
    ReadPart(file, first, std::min(before, first + partChunks), partBuffer, fed, results[part]);
  };
  const bool ran = pool.Run(parts, work, [&steps](std::int64_t fed) {
    steps.Fed(fed);
    return steps.GoOn();
  });
  // A pool that did not run, or a Stop, returns the default reStopped with no text.
  if (!ran || !steps.GoOn()) return result;

  TBlake3State join;
  Blake3Init(join);
  std::int64_t fed = 0;
  bool readFailed = false;
  bool whole = true;
  for (const TPartResult& part : results) {
    fed += part.Read;
    if (part.Error != 0 && !readFailed) {
      readFailed = true;
      result.Error = part.Error;
    }
    // Once a part failed or ran short, whole stays false for the rest. No later subtree is pushed
    // and the tail is not read, so fed falls short and ReadEnd gives no digest.
    whole = whole && part.Error == 0 && !part.Short;
    if (whole)
      for (const TSubtree& subtree : part.Subtrees) Blake3PushSubtree(join, subtree.Cv, subtree.Chunks);
  }
  bool longer = false;
  if (whole) {
    const auto tail = static_cast<std::size_t>(result.Size - static_cast<std::int64_t>(before) * ChunkBytes);
    // For 16 MiB the tail is 16777216 - 16383 x 1024 = 1024 bytes and 1025 are asked; a 1025th
    // byte marks the file longer.
    std::int64_t got = file.ReadAt(buffer.Data(), tail + 1, static_cast<std::int64_t>(before) * ChunkBytes);
    if (got < 0) {
      readFailed = true;
      result.Error = errno;
    } else {
      longer = got > static_cast<std::int64_t>(tail);
      got = std::min<std::int64_t>(got, static_cast<std::int64_t>(tail));
      Blake3Update(join, buffer.Data(), static_cast<std::size_t>(got));
      fed += got;
      // Fed gets the running total, which is the whole size when every part and the tail read
      // fully.
      steps.Fed(fed);
    }
  }
  result.End = ReadEnd(file, readFailed, longer, fed);
  if (result.End == reDigested) {
    std::uint8_t digest[Blake3DigestLength];
    // The state is finalized only for reDigested, so a failed or changed file yields no text.
    Blake3Final(join, digest);
    result.Text = DigestText(digest, sizeof digest);
  }
  return result;
}
