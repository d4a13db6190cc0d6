#pragma once
// What a result rests on, beyond the node's code and reason: rare enough that
// the tree keeps it in a side table for the few nodes that have any, rather
// than in every node's record.

#include <cstdint>
#include <string>

#include "filelist/file_node.h"

// How a bad file came to differ, told by its modification time against the
// time its list was made.
enum TChangeKind : std::uint8_t {
  ckUnknown,   // no times to tell it by
  ckModified,  // modified since the list was made
  ckTimeKept,  // its content changed but its modification time did not
};

struct TResultDetails {
  int Error = 0;                   // errno behind rrCannotOpen and rrReadFailed
  std::int64_t DiskSize = -1;      // behind rrSizeDiffers: the size on disk
  std::string Computed{};          // behind rrDigestDiffers: the digest text computed from the disk;
                                   // behind rrOtherListDigest: the other list's digest text;
                                   // behind rrManifestDigest: by that manifest's algorithm
  TChangeKind Change = ckUnknown;  // of a bad file
  std::string Manifest{};          // behind rrManifestDigest: the bag's manifest that disagrees
  std::string ManifestDigest{};    // and the digest text it holds

  bool IsEmpty() const {
    return Error == 0 && DiskSize == -1 && Computed.empty() && Change == ckUnknown && Manifest.empty();
  }
};

// A result as the disk test or the run decides it, with why.
struct TEntryResult {
  NodeCheck Code = ncNone;
  TResultReason Reason = rrNone;
  TResultDetails Details{};
};
