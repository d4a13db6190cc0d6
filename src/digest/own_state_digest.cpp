/*
 * Maps an algorithm number to a new BLAKE3 or XXH3-128 digest, else nullptr.
 */
#include "own_state_digest.h"

#include "blake3_digest.h"
#include "xxh3_128.h"

std::unique_ptr<TOwnStateDigest> MakeOwnStateDigest(TDigestAlgo algo) {
  if (algo == daBLAKE3) return MakeBlake3Digest();
  if (algo == daXXH3_128) return MakeXxh3Digest();
  return nullptr;
}
