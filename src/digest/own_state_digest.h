#pragma once
// Digests whose running state does not fit TDigestContext (XXH3 keeps a
// 576-byte, 64-byte aligned state, BLAKE3 a 2.8 KB stack of subtrees) and so
// have no descriptor in the registry.
// TDigestStream reaches them through this interface under their algorithm
// numbers, as it reaches Keccak-256 directly.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "hash.h"

class TOwnStateDigest {
 public:
  virtual ~TOwnStateDigest() = default;

  // Begins a new message.
  virtual void Start() = 0;
  virtual void Update(const void* data, std::size_t byteCount) = 0;
  // Writes DigestLength() bytes of the digest in its canonical byte order.
  virtual void Finish(TDigest& digest) = 0;

  // Another digest that goes on from the same bytes.
  virtual std::unique_ptr<TOwnStateDigest> Copy() const = 0;

  virtual int DigestLength() const = 0;           // bytes
  virtual std::string_view ListName() const = 0;  // as hash lists store it
};

// A started digest for `algo`, or nullptr when the number names none of these digests.
std::unique_ptr<TOwnStateDigest> MakeOwnStateDigest(TDigestAlgo algo);
