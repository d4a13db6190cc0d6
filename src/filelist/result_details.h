#pragma once
// What a result rests on, beyond the node's code and reason: rare enough that
// the tree keeps it in a side table for the few nodes that have any, rather
// than in every node's record.

#include <cstdint>
#include <string>

#include "filelist/file_node.h"

struct TResultDetails {
  int Error = 0;               // errno behind rrCannotOpen and rrReadFailed
  std::int64_t DiskSize = -1;  // behind rrSizeDiffers: the size on disk
  std::string Computed{};      // behind rrDigestDiffers: the digest text computed from the disk;
                               // behind rrOtherListDigest: the other list's digest text

  bool IsEmpty() const { return Error == 0 && DiskSize == -1 && Computed.empty(); }
};

// A result as the disk test or the run decides it, with why.
struct TEntryResult {
  NodeCheck Code = ncNone;
  TResultReason Reason = rrNone;
  TResultDetails Details{};
};
