#pragma once
// One large file digested by several threads: BLAKE3's tree cut into parts of
// a power of two of chunks, each part's subtrees worked out by a thread of the
// pool with reads of its own, and joined in order into the one digest a single
// stream would give. The other digests are one chain of blocks from the first
// byte to the last and are always read in order.

#include <cstddef>
#include <cstdint>

#include "app/run/file_digest.h"
#include "digest/hash.h"

class TPartPool;

struct TPartShape {
  std::int64_t PartBytes;  // a power of two of 1024-byte chunks
  std::int64_t Threshold;  // the smallest file read in parts
};

// Parts of 4 MiB, from 16 MiB on. On a busy two-core machine, files of 1 to
// 4 MiB took 4 to 15 times as long in parts as in order (woken threads wait
// for a core), and from 8 MiB on the two were level within the noise; a
// file of 16 MiB gives each of two threads two parts (bench/blake3_bench.cpp).
// With the run's own readers busy on small files around the large ones, parts
// from 2 MiB on cost the same processor time as reading in order, and gained
// no wall time that stood out from the noise: the readers already hold the
// cores, so a lower threshold buys nothing there and risks the loss above.
inline constexpr TPartShape DefaultPartShape{4 << 20, 16 << 20};

// Whether the digest of a file of `size` bytes by `algo` is taken in parts.
bool DigestsInParts(TDigestAlgo algo, std::int64_t size, const TPartShape& shape = DefaultPartShape);

// ReadFileDigest's result for BLAKE3 with the parts on `pool`: the last chunk,
// and one byte past it to tell a file longer than its size, is read into
// `buffer` on the calling thread, which also answers the steps while it waits.
TFileDigest ReadFileDigestInParts(TReadableFile& file, TPartPool& pool, const TReadBuffer& buffer,
                                  const TReadSteps& steps, const TPartShape& shape = DefaultPartShape);
