#pragma once
// One file's digests by several algorithms from a single reading of it: a bag
// whose manifests hold digests of several algorithms is read once per file for
// all of them, not once per manifest.

#include <functional>
#include <string>
#include <vector>

#include "digest/hash.h"

class TReadBuffer;

struct TFileDigests {
  // errno when the file could not be opened or read; EINVAL for what is no
  // regular file, EAGAIN for a file that changed while it was read.
  int Error = 0;
  // Upper-case hexadecimal, one per algorithm asked for, in their order; empty
  // when the file could not be read or `goOn` said stop.
  std::vector<std::string> Texts;
};

// Reads the file at `path` into `buffer` chunk by chunk, feeding every chunk to
// one digest per algorithm of `algos`. `goOn` is asked before every read.
TFileDigests ReadFileDigests(const std::string& path, const std::vector<TDigestAlgo>& algos, const TReadBuffer& buffer,
                             const std::function<bool()>& goOn);
