#pragma once
// Reading one opened file into its digest, chunk by chunk, the same way on the
// GUI thread and on a reader thread: whoever calls it says after every chunk
// whether to go on and hears how far it got.

#include <cstdint>
#include <functional>
#include <string>

#include "digest/hash.h"

class TReadBuffer;
class TReadableFile;

// How a read of a whole file ended.
enum TReadEnd : std::uint8_t {
  reDigested,    // Text is the file's digest and Size its length
  reReadFailed,  // a read failed: no digest
  reChanged,     // the file changed while it was read: the bytes match no state of it
  reWrongSize,   // unchanged, but reading gives another length than its size (files of /proc and /sys)
  reStopped,     // the caller said stop before the end
  reWouldWait,   // the file was asked not to wait and its first bytes are not cached: nothing read
  reLookStale,   // opened on its folder's listing, it is no longer what that said: test and read it afresh
};

struct TFileDigest {
  TReadEnd End = reStopped;
  std::string Text;       // empty unless reDigested
  std::int64_t Size = 0;  // the size the file had when it was opened
  int Error = 0;          // errno behind reReadFailed; 0 when the file was never open
};

class TPartPool;

struct TReadSteps {
  // Asked before every read; false stops the reading.
  std::function<bool()> GoOn;
  // Told after every chunk: the bytes fed so far, as the run shows them.
  std::function<void(std::int64_t progress)> Fed;
  // Threads that may read a large file in parts where its digest allows it
  // and its device takes reads at once; none: the file is read in order.
  TPartPool* Parts = nullptr;
};

// Reads `file` in whole chunks of the buffer's size and then the rest, into
// `buffer`. The size the file had when it was opened decides the reads; the
// last read asks for one byte more, so a file that is longer than it said is
// noticed without a read of its own. A file asked not to wait
// (TReadableFile::AskNotToWait) may end at once with reWouldWait, unread. A
// file opened on its folder's listing (TReadableFile::OnListing) that does not
// read cleanly to a digest ends with reLookStale: only a test of its own can
// tell what it is now.
TFileDigest ReadFileDigest(TReadableFile& file, TDigestAlgo algo, const TReadBuffer& buffer, const TReadSteps& steps);

// How a read of `file` that ran to its end came out: `fed` bytes were digested,
// a read failed or not, and the last read gave more than the file's size or not.
TReadEnd ReadEnd(const TReadableFile& file, bool readFailed, bool longer, std::int64_t fed);
