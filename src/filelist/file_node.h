#pragma once
// The record every node of the list carries: what the entry is, where it is,
// and what the program has found out about it.

#include <cstdint>
#include "filelist/digest_text.h"
#include "filelist/node_name.h"

// The value equals the version of the hash list that produced the entry.
using NodeLayout = std::uint8_t;
inline constexpr NodeLayout nlFlat = 1;  // legacy ".hsh": every entry a root, paths by list order
inline constexpr NodeLayout nlTree = 2;  // disk scans and ".foh": folders hold their entries

// Also the index of the glyph drawn in the Check column.
using NodeCheck = std::uint8_t;
inline constexpr NodeCheck ncNone = 0;        // folder present
inline constexpr NodeCheck ncWait = 1;        // file present and openable, not digested in this run
inline constexpr NodeCheck ncHashed = 2;      // digest computed
inline constexpr NodeCheck ncGood = 3;        // digest equals the stored one
inline constexpr NodeCheck ncBad = 4;         // digest or size differs from the stored one
inline constexpr NodeCheck ncMiss = 5;        // not found
inline constexpr NodeCheck ncUnreadable = 6;  // exists but cannot be opened or read
// Lies below a checked list's folders but is not in the list. Not a result of
// the check: 7 is taken by the filter that shows every node.
inline constexpr NodeCheck ncNew = 8;

// Why a file or folder got its result, where the code alone does not say. What
// a reason rests on (an errno, a computed digest, a size) is kept beside the
// tree, for the few nodes that have any (TFileTree::ResultDetailsOf).
using TResultReason = std::uint8_t;
inline constexpr TResultReason rrNone = 0;
inline constexpr TResultReason rrNotThere = 1;       // missing: nothing at its place
inline constexpr TResultReason rrOtherKind = 2;      // missing: a folder where a file was, or the reverse
inline constexpr TResultReason rrCannotOpen = 3;     // unreadable: looking at it or opening it failed (errno)
inline constexpr TResultReason rrNotRegular = 4;     // unreadable: a FIFO, socket or device, never opened
inline constexpr TResultReason rrChanged = 5;        // unreadable: it changed while it was read
inline constexpr TResultReason rrReadFailed = 6;     // unreadable: a read failed (errno)
inline constexpr TResultReason rrSizeDiffers = 7;    // bad: its size on disk is not the listed one (disk size)
inline constexpr TResultReason rrDigestDiffers = 8;  // bad: the computed digest is not the stored one (the digest)
inline constexpr TResultReason rrWrongLength = 9;    // unreadable: reading gives another length than its size
inline constexpr TResultReason rrNotInOtherList = 10;   // missing: the list compared with holds no such entry
inline constexpr TResultReason rrOtherListDigest = 11;  // bad: the list compared with holds another digest (its digest)
// bad: another manifest of its bag holds a digest it does not have (that manifest, its digest, the one computed)
inline constexpr TResultReason rrManifestDigest = 12;

// A new node's record starts blank (zeros, empty strings); whoever creates the
// node fills every field at once.
struct TFileNode {
  // The one-byte fields sit together before the digest's address, so the record
  // has no hole but the three bytes that align it.
  NodeLayout Layout = 0;
  std::uint8_t IsFile = 0;  // 0 folder, 1 file; nothing else is valid
  std::uint8_t Depth = 0;   // 0 for roots and flat entries, else parent's Depth + 1
  NodeCheck CheckCode = ncNone;
  TResultReason Reason = rrNone;  // set with CheckCode where a result is decided
  TDigestText Digest;             // digest text, empty when there is none
  TNodeName Name;                 // full path for tree roots and flat folder entries, else the bare name
  std::int64_t Size = 0;          // bytes on disk or in the list; -1 for folders and when unknown
};
